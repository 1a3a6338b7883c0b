#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "04. Receita Prevista": the revenue estimate net of its deductions, by revenue code and source.
// The generation calls it in the first bimester only.
class GeraReceitaPrevista final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("receita_prevista.xml"); }
    QString TextoStatus() const override { return QStringLiteral("4. RECEITA PREVISTA "); }
    QString Raiz() const override { return QStringLiteral("receitas_prevista"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The 2022 selection (CNPJUG, CODRE, FONTE, TIPO, TOTOR); `ano2021` gives the court's entity
    // code in CNPJUG, FONRO as FONTE, kind 3 for the deductions, the entity condition (on R.EMPRESA,
    // empty for every entity) and a NULL total for an estimate without amounts.
    static QString Selecao2022(bool ano2021, const QString &filtroEntidades);
    // A record of the selection whose estimate rows (SEMTOTOR) or deductions (SEMDEDUCAO) lack their
    // amount is named under `id` and its file refused.
    static void VerificaValores(SincWriterShell &shell, const SincConsulta &q, const QString &id);
};
