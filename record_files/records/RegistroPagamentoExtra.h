#pragma once

#include <QDate>
#include <QString>

// Record 11: the extra-budget payments (consignments paid on, extra-budget allocations, and the
// court accounts 1138108 and 1138109), with the retentions of records 7-8 before them when option 2
// is off.
namespace registropagamentoextra {

// Parts A (consignments), B (extra-budget allocations) and C (the 1138108/1138109 accounts) of the
// entity (COD) paid in the period (DATAINI, DATAFIM), ordered by payment order; 2018 has part A
// only. The parts' rules are applied to the raw columns in C++ (below).
QString SqlPAGAMENTO_EXTRA(int ano);

// Part A's raw columns that decide its kind, remainder, ids and unit.
struct ParteA {
    bool temSaldo = false;      // a balance row of an earlier year's withholding
    QString saldoAno;           // its ANO_EMPENHO
    bool saldoTemEmpenho = false;
    bool temOrigem = false;     // the withheld commitment of the revenue entry
    qint64 origemFicha = 0;
    QString origemAnoResto;     // null reads as empty; see origemAnoRestoNulo
    bool origemAnoRestoNulo = true;
    QString origemRproc;        // 'S', 'N' or empty
    QString origemExtra;
};
QString TipoPagamento(int ano, const ParteA &a);
QString RestosAPagar(const ParteA &a);

void Registra();

} // namespace registropagamentoextra
