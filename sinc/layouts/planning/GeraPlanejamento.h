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

    // The 2022 selection of the laws (PARTE, TIPOLEI 'PPA', 'LDO' or 'LOA', LEI ... VALOR1 to
    // VALOR4); `ano2021` adds 2021's conditions (plan laws with a number, programmes of the plan,
    // every budget-law record).
    static QString Selecao2022(bool ano2021);
    // Its amounts: the guidelines law's plan year that is the fiscal year (from the plan's fourth
    // year on, the fourth), a plan law's four years summed.
    static vesko::Currency ValorLdo2022(const SincConsulta &q, const QString &exercicio);
    static vesko::Currency ValorPpa2022(const SincConsulta &q);
};
