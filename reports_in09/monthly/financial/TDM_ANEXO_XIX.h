#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex XIX, the bank reconciliation at the month's last day: a page per account with its
// reconciliation groups kept together, for every account or only those opened up to the month's end,
// leaving out the accounts closed before that day; signed by the head of the entity and the treasurer.
class TDM_ANEXO_XIX : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_XIX();

    // CONTA, GRUPO, NOMEGRUPO, NOME, DEBIT, CREDI, SALDO, NOMEBANCO, TITCO, NOME_COMPLETO.
    vesko::report::MemoryDataSource cdsAnalitico;

    void imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                 const QString &codEnt, const QString &NomeEnt);

    // 1 "&1-Todas", 2 "&2-Abertura", 0 cancelled.
    static int EscolheTipo();
    static QString Sql(bool abertura, const FiltroRelatorio &f);
};
