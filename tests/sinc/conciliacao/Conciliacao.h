#pragma once

// The reconciliation of the court's files with the ledger. For each family of files with amounts,
// a control query says, from what one record of the family is (a commitment movement, a payment
// split, a group of splits of one order), how many records each day must hold and what they sum
// to, in plain COUNT and SUM over the base tables; it shares no SQL text and no helper with the
// writers. The files are read back as the court reads them (records at indent 4, elements at
// indent 8), and:
//   (a) every id the court reads as unique appears once per file;
//   (b) each day's records and amounts, and the family's total, equal the control's;
//   (c) every row with a missing amount that the family reads is named in the error list and its
//       file is refused (no file left in the folder);
//   (d) a file refused for another reason (a code, a date or a document its records lack, named by
//       the run) is not compared with the ledger, since it does not reach the court.
#include "support/SincHeadlessRun.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace conciliacao {

// The trial balance's line as the court's layout states it: the columns its records are grouped by
// (BALCO, PO, FP, DC, FR, CO, NR, ND, FS, AI) and S, the line's balance in the account's nature; over
// CONDIA_TCE M joined to TABEMPRESA E, CONPLA_TCE P and, from 2024, CONPLA_TCE_MATRIZ X.
QString colunasDoBalancete(int ano);

// One family of files of a span of years.
struct Familia {
    const char *nome;     // as the hostile shapes name it
    int anoDe, anoAte;
    QStringList writers;  // the boxes to tick, by writer
    QStringList arquivos; // endings of the family's files (their records are taken together)
    QStringList id;       // elements that together are the court's unique id within a file (none: no id)
    const char *valor;    // the amount element (absolute, two decimals); nullptr: a file without amounts
    const char *dia;      // the date element the control groups by
    // Whether the Part makes one record of each control row (then counts are compared too); false
    // where records are groups the control sums.
    bool umPorLinha;
    // The control: SELECT day, COUNT, SUM(amount) ... GROUP BY day, with :INICIO and :FIM the
    // period and {ENT:column} the entity filter on that column. nullptr: a file the control does not
    // count (its ids and invalid rows are still checked).
    QString (*controle)(int ano);
    // The rows of the family whose value is missing or invalid, each a query of the period
    // (SELECT a text naming each row) and the text its error row carries: any such row must be
    // named in the error list and refuse the family's file.
    // Where the court takes the file with that value missing (`recusa` false), the row must be
    // named and the file is reconciled all the same.
    struct Invalido {
        QString (*sql)(int ano);
        const char *erro;
        bool recusa = true;
    };
    std::vector<Invalido> invalidos;
    // A file without dates (the year's estimate): the elements whose values, joined by "/", match
    // its records with the control's rows in place of the day (`dia` nullptr).
    QStringList chave = {};
};

// A liquidating officer's period Z in force from `desde` to `ate` (a day: the same twice): it has
// begun by then, and a period without an end date, as the current officer's often is, is open.
QString periodoEmVigor(const QString &z, const QString &desde, const QString &ate);
inline QString periodoEmVigor(const QString &z, const QString &dia) {
    return periodoEmVigor(z, dia, dia);
}

// The revenue fichas stored without their kind (EXTRA NULL or blank) that the year's budget revenue
// of the period reads (an invalid-row query of the budget revenue families).
QString fichasSemTipo(int ano);
const char *const kSemTipoReceita = "Tipo da ficha de receita (EXTRA) não informado";

const std::vector<Familia> &familias();
// The families of 2021 and 2022 (Conciliacao2122.cpp), part of familias().
const std::vector<Familia> &familias2122();
// The 2021 and 2022 payable remainders, agreements, 2022 budget revenue and trial balance
// (Conciliacao2122Saldos.cpp), part of familias().
const std::vector<Familia> &familiasSaldos2122();

// The revenue estimate of 2021 to 2025 (ConciliacaoPrevista.cpp), part of familias().
const std::vector<Familia> &familiasPrevistas();

// One run: a year, a bimester, a group (empty: consolidated).
struct Execucao {
    int ano;
    int bimestre;
    QString grupo;
};

// What the reconciliation found, one line per difference (empty: the files tie out).
QStringList concilia(vesko::test::TestDatabase &db, const Execucao &e, const QString &pasta,
                     const vesko::test::SincRunResult &r, const std::vector<const Familia *> &quais);

// The writers of the families of the year.
QStringList writersDoAno(int ano);

} // namespace conciliacao
