#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the evolution tables share: the revenue statement of IN 46/2017 (nº 1) and the revenue
// file of IN 52/2017 (CAM01) keep one table, "VESKOEVOLUCAORECEITA.XML", so a save in either is
// loaded by the other; both read the same years' databases one at a time on the previous-year
// connection and project the next year's budget by one percentage.
namespace evolucao {

// "VESKOEVOLUCAORECEITA.XML": the one file both revenue tables read and write.
extern const QString kArquivoReceita;

// The revenue table's fields: CODRE (text 25), NOMRE (text 60), then the amounts ANOANT3, ANOANT2,
// ANOANT1, ANO, ANO1, PERC and ANO2 as currency. The file holds the fields by name.
void DefineCamposReceita(vesko::data::TClientDataSet &cds);
// The screens' form of the amounts and the percentage: "#,0.00" to show and to edit.
void FormataCamposReceita(vesko::data::TClientDataSet &cds);

// Confirms a pending row and writes the whole table to the file (temporary name, then renamed); a
// table never loaded nor built is first created empty through `define`.
void GravaTabela(vesko::data::TClientDataSet &cds, const QString &caminho,
                 const std::function<void()> &define);

// Before a table is rebuilt over what the user may have typed: true when there is no table file
// yet, else the question (confirmation, Yes and No, Yes the default) answered Yes.
bool ConfirmaRecarga(const QString &caminho, const QString &pergunta);

// Suspends the table's controls for as long as it lives, and lets the program write the fields the
// grid shows read-only (the figures read from the databases), putting the flags back afterwards.
class SemControles {
public:
    explicit SemControles(vesko::data::TDataSet &ds);
    ~SemControles();
    SemControles(const SemControles &) = delete;
    SemControles &operator=(const SemControles &) = delete;

private:
    vesko::data::TDataSet &m_ds;
    QList<bool> m_somenteLeitura;
};

// ANO2 of the current row from its ANO1 and PERC: ANO1 increased by PERC percent, in currency
// precision; a PERC of 0 puts ANO2 back at ANO1. An empty ANO1 counts as 0. The row must be in edit.
void ProjetaLinha(vesko::data::TDataSet &cds);
// The one percentage on every row (PERC, then ANO2 as above), posted row by row; the current row
// ends on the last. Nothing happens on a closed or empty table.
void AplicaPercentual(vesko::data::TClientDataSet &cds, vesko::Currency perc);

// The text as a currency amount, decimal comma (the screens' form); raises vesko::ConversionError.
vesko::Currency TextoMoeda(const QString &texto);

// The three years before `ano`, nearest first: for each whose database opens on the previous-year
// connection (folder offsets 1, 2, 3, no message) `le` gets that year and the field of its column,
// "ANOANT1" … "ANOANT3". A year whose database is not there is skipped without a word: its column
// stays empty.
void PercorreAnosAnteriores(int ano, const std::function<void(int anoDoBanco, const QString &campo)> &le);
// The next year's database (folder offset -1) on the previous-year connection; false when missing.
bool AbreAnoSeguinte(int ano);

// How a year's amounts land on the table's rows.
enum class Lancamento {
    Atribui, // each result row sets the fields of the first row of its code
    Soma,    // the result rows of one code are added up first (revenue and deductions netted)
};

// One result row of a year's query: the code as the table keys it and the amount.
struct Valor {
    QString codigo;
    vesko::Currency valor;
};
using FormaCodigo = std::function<QString(const QString &)>;

// Runs the statement on the query (code in column 0, amount in column 1) and answers its rows, the
// code through `forma` when given and the amount negated when `negativo`.
QList<Valor> LeValores(vesko::data::TFDQuery &q, const QString &sql, const FormaCodigo &forma = {},
                       bool negativo = false);
// Writes the amounts into `campos` of the first table row whose key (the table's index) equals the
// code. When no row has that code, `alternativa` (when given) names another code to try. Codes
// without row are left out (and, when `fora` is given, added to it as they were summed). Returns the
// number of rows written.
int Lanca(vesko::data::TClientDataSet &cds, const QList<Valor> &valores, const QStringList &campos,
          Lancamento modo, const FormaCodigo &alternativa = {}, QList<Valor> *fora = nullptr);

} // namespace evolucao
