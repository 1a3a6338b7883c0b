#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "08. Ordernadores de Despesa": the expense authorisers of the run's entities.
class GeraOrdenadoresDespesa final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override {
        return ano() <= 2023 ? QStringLiteral("ordenadores_despesas.xml")
                             : QStringLiteral("ordenador_despesa.xml");
    }
    QString TextoStatus() const override { return QStringLiteral("8. ORDENADOR DESPESA "); }
    QString Raiz() const override { return QStringLiteral("ordenadores_despesas"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    // A record without CPF is written (eleven zeros) and rejects the file. Its error row is keyed by
    // the authoriser's name: the selection has one row per person, and the name is what the user
    // looks for in the authoriser registration.
    void GravaRegistro(SincWriterShell &shell) override;
};
