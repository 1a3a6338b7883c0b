#pragma once

#include "core/components/TEvExtenso.h"
#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QDate>

// Demonstrative II, the cash-verification term: the treasury's cash balance at the period's end
// (credits minus debits of the '3111' cash accounts), in figures and in words, merged into the term
// the verifiers sign.
class TDm_DMT2 : public TDmDemonstrativo {
public:
    TDm_DMT2();

    // `CDSDADOS`: CIDADE, NOME, TESO, SEC1, SALDO and EXTENSO, one row.
    vesko::report::MemoryDataSource CDSDADOS;
    TEvExtenso valor_Ext;

    void Imprime(QDate DtFim, const QString &VinG, const QString &VinC);

    static QString Sql(const FiltroRelatorio &condicoes);
    // "R$1.234,50 (mil, duzentos e trinta e quatro reais e cinquenta centavos)"; a zero balance is
    // "R$0,00 (zero reais)", only a balance below zero is written "... negativos)".
    QString Extenso(vesko::Currency saldo);
    // The built-in term, with the fields to merge between angle brackets.
    static QString Termo();
};
