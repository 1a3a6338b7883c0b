#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex XVI, the advances paid in the month: one line per advance (commitment of kind "AD")
// with the responsible person, the first payment of the month as the concession, the accounting date
// when there is one, the lowest order numbers and the value, numbered in order.
class TDM_Anexo_XVI : public TDmRelatorioIN09 {
public:
    TDM_Anexo_XVI();

    // LINHA, NEMPG, NOME, CONCESSAO, COMPROVACAO, ORDEM_AD, ORDEM_DA, VALOR, TPEM_AD, TPEM_DA.
    vesko::report::MemoryDataSource cdsAnalitico;

    void Impressao(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                   const QString &codEnt, const QString &nomeEnt);

    static QString Sql(const FiltroRelatorio &f);
};
