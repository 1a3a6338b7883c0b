#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "01. Planejamento": the planning laws (PPA, LDO, LOA) of the court's bimonthly set.
class GeraPlanejamento final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("planejamento.xml"); }
    QString TextoStatus() const override { return QStringLiteral("1. PLANEJAMENTO"); }
    QString Raiz() const override { return QStringLiteral("planejamentos"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};
