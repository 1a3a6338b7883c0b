#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex XV, the commitments payable: per commitment the payable balance before the month, what
// was committed and paid in the month and the payable balance at its end, from the situation of the
// commitments at each date. "Todos com Movimentação" keeps a commitment that was payable before the
// month, or that moved in it (one committed and paid within the month ends with both balances zero).
class TDM_ANEXO_XV : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_XV();

    // PKEMP, NEMPG, codlo, cfpro, catec, codif, nome, SaldoAnterior, EmpenhadoMes, PagoMes, SaldoAtual.
    vesko::report::MemoryDataSource qrAnalitico;

    int OP = 0; // 0 "Somente com Saldo à Pagar", 1 "Todos com Movimentação"
    bool ORC = true, EXTRA = false, RESTOS = false;

    void Imprimir(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                  const QString &codEnt, const QString &nomeEnt);

    // The kind condition of the chosen kinds, empty when none is chosen (every kind).
    static QString CondicaoTipos(bool orc, bool extra, bool restos);
};
