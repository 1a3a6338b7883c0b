#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/Value.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The kinds a typed field may have. The statements of the court need fixed text, integers, floats
// (amounts are floats) and dates; some IN 46/52 items also keep exact amounts and variable text.
// InteiroLongo: a whole number past 32 bits (a vehicle's 11-digit RENAVAM), kept whole.
enum class TipoCampo { Texto, TextoVariavel, Inteiro, InteiroLongo, Real, Moeda, Data };

struct CampoDigitado {
    QString nome;                      // upper case, as stored in the file ("MES", "VALOR")
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 256;                 // characters of the text kinds; ignored by the others
};

// A row a newly created table starts with: values by field name, the other fields empty.
using LinhaSemente = QList<QPair<QString, vesko::data::Value>>;

// What the user may do with the rows: free rows; a fixed-row table, whose rows cannot be deleted;
// and a fixed-row table that also refuses a row started while it holds more than 12 rows (XII).
enum class RegraLinhas { Livres, Fixas, FixasSemNovas };

// One typed table: its file, fields, order, seeds and row rule.
struct DefinicaoTabela {
    QString arquivo; // "VESKOCONTPREPATRONAL.XML"
    QList<CampoDigitado> campos;
    QString campoOrdem; // "ORDEM", "COD"; empty: the order rows were added in
    QList<LinhaSemente> sementes;
    RegraLinhas regra = RegraLinhas::Livres;
};

// The thirteen rows of the monthly contribution tables: ORDEM 1 to 13 with MES "JAN" ... "13º SALÁRIO".
QList<LinhaSemente> SementesMensais();

// The file name of a table kept per entity: the item's code, the entity's code and ".XML" (the
// consolidated table has no entity code). The codes come from the database and become part of a
// path: a code with a separator, "..", or a character a file name cannot hold raises vesko::Error.
QString ArquivoPorEntidade(const QString &codigoItem, const QString &codigoEntidade);

// A table the user types in, kept as one dataset XML file in the fiscal year's data folder.
//
// - Opening (AbreOuCria) loads the file when it exists (fields and rows as stored, the change log
//   applied, the first row current); otherwise the table is defined from the member's fields,
//   seeded and written at once, so the file exists after the first opening even if the user
//   cancels. A file that exists is never seeded again, even when it holds no rows.
// - Nothing reaches the file while the user edits; the file changes only at creation and at Grava.
// - A file that could not be read is never overwritten: Grava and Gravar raise the reading error
//   again, so a damaged table is not replaced by an empty one.
// - A failed write raises and keeps every row in memory, so the user can save again.
// - Two screens on one file: the last save wins; nothing is locked.
class TTabelaDigitada {
public:
    explicit TTabelaDigitada(DefinicaoTabela definicao);

    vesko::data::TClientDataSet cdsDados;

    const DefinicaoTabela &Definicao() const { return m_def; }
    // RetornaCaminho("D") + the file name, built anew at every call.
    QString Caminho() const;

    // Opens the table, creating and seeding its file when missing. Raises DataPacketFileError for a
    // file that cannot be read or lacks a field of the member (the file is left as it is).
    void AbreOuCria();
    // The reading error of the last opening; empty when the table opened.
    const QString &ErroLeitura() const { return m_erroLeitura; }

    // A table left unread because another one of its statement could not be read: it shows no rows
    // and refuses to be saved with that error.
    void NaoLida(const QString &erro);

    bool PermiteExclusao() const { return m_def.regra == RegraLinhas::Livres; }
    // A row being edited or a new row not yet confirmed.
    bool Pendente() const;
    // A changed pending row is confirmed, an untouched new one dropped.
    void ConfirmaPendente();
    // The pending change or new row is dropped.
    void DescartaPendente();

    // The whole table as its file's bytes (the pending row first confirmed); raises the reading
    // error when the file could not be read at opening.
    QByteArray Conteudo();
    // Writes the whole table to its file, replacing it (temporary file, then rename).
    void Grava();

    // The editing commands of screens with their own buttons; each message is a warning box.
    void Incluir();
    void Alterar();
    void Excluir();
    void Cancelar();
    void Gravar();

private:
    void define();
    void ordena();

    DefinicaoTabela m_def;
    QString m_erroLeitura;
};

// Writes several tables that belong together (the quadros of one statement) all or none: every
// table's bytes go to a temporary file beside its own first, and only when all of them are written
// are they put in place. A failure raises and leaves every file as it was.
void GravaTabelas(const QList<TTabelaDigitada *> &tabelas);
