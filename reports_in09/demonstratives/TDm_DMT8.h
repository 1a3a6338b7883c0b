#pragma once

#include "platform/report/MemoryDataSource.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QDate>
#include <QHash>

// Demonstrative VIII, remainders payable carried from earlier years and inscribed in the year, per
// commitment: what was paid of them (processed and non-processed), annulled, and what remains.
//
// Payments are found by where their liquidation lies: a liquidation of this year makes them
// non-processed, one of an earlier year processed. Where a commitment was inscribed this year the
// split follows its inscription instead: a payment beyond the processed inscription counts as
// non-processed, and one beyond the non-processed inscription back as processed.
class TDm_DMT8 : public TDmDemonstrativo {
public:
    TDm_DMT8();

    // `cdsDados`: PKEMP, NEMPG, ANO, NOME, SALDOANT, PROCESSADO, NPROCESSADO, ANULADO, BAIXAP, EMPPAGOP,
    // EMPPAGONP, SUBPAGOP, SUBPAGONP, PAGOP, PAGONP, SALDO.
    vesko::report::MemoryDataSource cdsDados;

    void Imprime(QDate DTFIM, const QString &VING, const QString &VINC, const QString &ANO);

    static FiltroRelatorio Condicoes(const QString &VING, const QString &VINC);
    // Parts A and B and, when the period ends on 31 December, part C (`fimDoAno`).
    static QString SqlDados(const FiltroRelatorio &c, bool fimDoAno);
    // The lookups by PKEMP: "PAGO" (VAPAG, ANULA), "EMPPAGONP", "SUBPAGONP", "EMPPAGOP", "SUBPAGOP".
    static QString SqlLookup(const QString &qual, const FiltroRelatorio &c);

    struct Linha {
        vesko::Currency SALDOANT, PROCESSADO, NPROCESSADO, ANULADO, EMPPAGOP, EMPPAGONP, SUBPAGOP, SUBPAGONP;
        vesko::Currency PAGOP, PAGONP, SALDO;
    };
    // The calculated fields of a row from its stored and looked-up values.
    static void Calcula(Linha &l);

private:
    QHash<qint64, QList<vesko::Currency>> lookup(const QString &qual, const FiltroRelatorio &c, QDate DTFIM,
                                                 QDate inicioAno);
};
