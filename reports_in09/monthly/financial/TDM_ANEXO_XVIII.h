#pragma once

#include "platform/report/MemoryDataSource.h"
#include "platform/report/Report.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex XVIII, the balance of every bank account at the month's end by bank, and with it
// annex XVII, the balance-check term that states the same total in figures and words. An account
// counts when it was registered up to the month's last day and not closed before its first day.
class TDM_ANEXO_XVIII : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_XVIII();

    // BANCO, SIGLA, CONTA, RECUR, TOTAL.
    vesko::report::MemoryDataSource cdsAnalitico;
    // Annex XVII: one page, no data.
    vesko::report::Report Termo;
    vesko::Currency Total;

    void Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                 const QString &codEnt, const QString &NomeEnt);

    static QString Sql(const FiltroRelatorio &f);
    // What the table cannot show as the suite holds it, a warning line per row found (:D0, :D1).
    static QStringList SqlNaoInformados(const FiltroRelatorio &f);
    // The term's statement for the last day and the total.
    static QString Declaracao(QDate fim, vesko::Currency total);
    // The term's signatures: the accountant of the installation record; the first authoriser
    // registered, else the installation's; everything from the installation record on any error.
    static QStringList Assinaturas();

    // The layout commands of the term.
    void AlterarLayout2() { AlterarLayout(Termo, QStringLiteral("MTERMO.RTM")); }
    void RestaurarLayout2() { RestaurarLayout(QStringLiteral("MTERMO.RTM")); }
};
