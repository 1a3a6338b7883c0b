/*
 * Supplies the fixed texts of the budget-unit XML (file name, status line, root element) and marks
 * it as a planning layout, while the three overrides taking the shell handle the selection, an
 * empty selection and a record's writing.
 */
#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "05. Unidades Orçamentárias": the budget units with appropriations or expense allocations.
class GeraUnidadesOrcamentarias final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("unidades_orcamentarias.xml"); }
    QString TextoStatus() const override { return QStringLiteral("5. UNIDADE ORÇAMENTÁRIA "); }
    QString Raiz() const override { return QStringLiteral("unidades_orcamentarias"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};
