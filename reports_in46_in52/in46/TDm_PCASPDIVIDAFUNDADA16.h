#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/MemoryDataSource.h"
#include "reports_in46_in52/in46/TDmIN46.h"

#include <QString>

// Demonstrative nº 8, the funded internal debt by creditor: from the court-coded journal, the
// opening balance of 1 January, the amounts registered and written off in the year and the closing
// balance of every creditor of the long-term debt accounts (liability balances: credits minus debits;
// IE below 4 the opening entries, 4 to 33 the year's). Every entity of the database counts.
//
// One line per creditor identifier: the balances are summed by identifier alone and the name is the
// first of its names in alphabetical order, so an identifier registered under two names prints once
// with its balances counted once.
class TDm_PCASPDIVIDAFUNDADA16 : public TDmIN46 {
public:
    TDm_PCASPDIVIDAFUNDADA16();

    QString FILTRO_FORNECEDOR;
    // Appends one account group to the filter: " AND " before the first, " OR " before the others.
    void INSERE(const QString &X);

    vesko::data::TFDQuery SqlCredor, SQLCredorSaldoInicial, SQLCREDORMOV, sqlCredorSaldo;
    vesko::report::MemoryDataSource cdsCredor;

    // Reads the four queries into the creditor lines and previews the report.
    void Imprime();

    // The fifteen account groups, in order, as condition texts.
    static QStringList GruposContas();

private:
    void abre(vesko::data::TFDQuery &q);
    QString m_ano;
    QDate m_inicio, m_fim;
};
