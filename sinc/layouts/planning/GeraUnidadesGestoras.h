/*
 * Seleciona opens the year's query in CdsAux, and GravaRegistro turns its current row into one
 * "unidade_gestora" record.
 */
#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "07. Unidades Gestoras": the managing units of the run's entities, with their addresses.
class GeraUnidadesGestoras final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    // Plural up to 2023, singular from 2024, while the root element stays plural in every year.
    QString NomeArquivo() const override {
        return ano() <= 2023 ? QStringLiteral("unidades_gestoras.xml")
                             : QStringLiteral("unidade_gestora.xml");
    }
    QString TextoStatus() const override { return QStringLiteral("7. UNIDADE GESTORA "); }
    QString Raiz() const override { return QStringLiteral("unidades_gestoras"); }
    // For 2022 the rows come from appropriations, limited to the run's period unless it starts in
    // January.
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};
