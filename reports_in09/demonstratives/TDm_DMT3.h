#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QDate>

// Demonstrative III, the bank reconciliation at the period's end, from the suite's reconciliation
// (CONCILIACAO): per bank the statement's balance (group 1), the cheques issued and not yet cleared
// (groups 2 and 3) and the real balance (group 6), then the list of those cheques.
class TDm_DMT3 : public TDmDemonstrativo {
public:
    TDm_DMT3();

    // `cdsDados1`: NBANCO, SALDOBCO, CHEQUEN, SALDOCNT, one row per bank.
    vesko::data::TFDQuery cdsDados1;
    // `cdsDados`: ID (1, 2 ... in this order), BANCO, CHEQUE, CREDIT, DEBIT, by bank and cheque.
    vesko::report::MemoryDataSource cdsDados;

    void Imprime(QDate DtFim, const QString &VinG, const QString &VinC);

    // Each sub-select of the summary carries the conditions on its own accounts (alias Y), built from
    // the same values as those of the outer accounts (alias DC).
    static QString SqlBancos(const FiltroRelatorio &contas, const FiltroRelatorio &contasY);
    static QString SqlCheques(const FiltroRelatorio &contas);

private:
    vesko::report::DataSetPipeline m_ppDBDados1;
};
