#pragma once

// The printed totals of the IN 09 and IN 46 reports as a family of the relation runner
// (support/relacoes): a run is the installation of the year on the database given, with every form
// registered as main() registers them; each report of the hub's tables (the monthly annexes for the
// mode's month, the annual annexes, the demonstratives, the IN 46 demonstratives) is a part, opened
// through the registry as the hub opens it and printed from its dialog. Its "file" is the text of
// its laid-out pages' totals (the group footers and the summary): one line per total, by the
// printing's name, the component and its place among the component's totals. The problems are the
// warnings and refusals the reports show. A report that writes a document instead (the bank-balance
// term) hands back that document's text.
#include "reports_in46_in52/relacoes/FamiliaIN52.h"

namespace relacoesin52 {

class FamiliaRelatorios final : public FamiliaIN52 {
public:
    // The installation as the demonstration's: the bank-balance term's template and the typed tables
    // the demonstratives print.
    explicit FamiliaRelatorios(int ano);

    QString nome() const override { return QStringLiteral("Relatorios"); }
    QStringList partes(const vesko::test::relacoes::Modo &modo) const override;
    QString poeNaExecucao(const vesko::test::relacoes::Modo &, int) const override { return {}; }
    QString tiraDaExecucao(const vesko::test::relacoes::Modo &, int) const override { return {}; }
    vesko::test::relacoes::Resultado executa(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                             const QStringList &partes, bool grava) override;
    QList<vesko::test::relacoes::Registro> registros(const QString &arquivo, const QByteArray &bytes) const override;
    bool valor(const QString &, const QString &) const override { return false; }
    QStringList registroPorLinha(const QString &) const override { return {}; }
    bool somaEntidades(const QString &) const override { return true; }
    Desdobra desdobra(const QString &) const override { return {}; }
    const std::vector<vesko::test::relacoes::VazioPermitido> &vaziosPermitidos() const override;
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override;
    bool avisoExplica(const QString &) const override { return true; }
};

} // namespace relacoesin52
