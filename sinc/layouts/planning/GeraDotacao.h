/*
 * Supplies the names under which the appropriations are written and the steps behind them:
 * Seleciona opens rows summed by classification, GravaRegistro writes one record from the current
 * row, and SelecaoVazia reports that none were found.
 */
#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "06. Dotações": the appropriations of every entity of the database by budget classification.
class GeraDotacao final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("dotacao.xml"); }
    QString TextoStatus() const override { return QStringLiteral("6. DOTAÇÃO"); }
    QString Raiz() const override { return QStringLiteral("dotacoes"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};
