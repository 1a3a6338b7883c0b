#pragma once

// Relations that no reading chooses: the data of a fixture changed mechanically, column by column
// and table by table, and the court's files asked whether they changed in silence.
//
// For one run of a family of court files (a year, a period, a group, one entity or every entity),
// the runner records the statements the run executes (db::StatementRecorder), finds the schema's
// tables and columns those statements name, and makes of them the relations:
//   nulo        every nullable column read set to NULL on all rows      ("nulo:DESPES.FICHA")
//   nulo1       ... on one row                                          ("nulo1:DESPES.FICHA")
//   vazio       every text column read set to ''                        ("vazio:DESFOR.INSMF")
//   brancos     ... to blanks                                           ("brancos:DESFOR.INSMF")
//   preenchido  a code padded with blanks                               ("preenchido:TABUNIDADE.CODLO")
//   divide      every row of a table holding an amount made two rows, a new key each, the amounts
//               adding up to the amount the row held (a row known by a number within its parent gets a new
//               number too, Familia::desdobra)                          ("divide:RATEIO_PAGAMENTO")
//   duplica     every row of a register stored again with its code under a new key
//                                                                       ("duplica:DESFOR")
//   fora        every row of an entity of the run copied under a registered entity outside it, with
//               the same business numbers                               ("fora:1")
//   dentro      the same copy under an entity put into the run          ("dentro:1")
//   aberto      the last period of a period table with its end NULL, against the same period ending
//               far ahead                                               ("aberto:TABUNIDADE_LIQUIDANTE")
// and applies each on a fresh copy of the fixture. Judgement, against the run on the unchanged copy
// (for "aberto", the run with the far end):
//   - every file has the same bytes and status; or
//   - the file is refused (not delivered) and the run names a problem the unchanged run did not
//     (an error row, or a message that stopped the run); or, for a file the Part writes whatever it
//     finds and tells the user what it left out (Familia::avisoExplica), the run names such a problem;
//     or
//   - the file differs only in elements that went empty where the family's reviewed table of
//     allowed empties names that column for that element (VazioPermitido), with the Part's rule;
//   - for divide, duplica and aberto the ledger is the same, so nothing may be refused or named: each
//     file keeps its bytes, except that where the layout writes a record per row of the split table
//     (Familia::registroPorLinha) the split row may give one record more, every earlier id keeping
//     its record but for its amounts, with the same sums;
//   - for dentro every record of the unchanged run is still there, unchanged (the copied entity's
//     records come beside them), but in files that sum several entities into one record.
// A family whose run also reads typed tables (dataset XML files the user types, beside the database)
// names their folder (Familia::pastaDigitadas): their fields take the same column relations (nulo,
// nulo1, vazio, brancos, preenchido) and their rows with an amount the same split ("divide"), named
// by the file ("nulo:CAM05.XML.RENAVAM", "divide:CAM05.XML"), and are judged alike.
// Anything else is a failure, printed with the relation, the table and column, the file, the record
// id, the element and its value before and after.
//
// A family of files is a small adapter (Familia): how to run one mode on a database file and what
// it hands back (files, their status, the problems named), how to read a file's records, and its
// reviewed tables. Everything else is here.
#include "platform/db/StatementRecorder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vesko::test {
class TestDatabase;
}

namespace vesko::test::relacoes {

// Whom a run covers.
enum class Alcance { Grupo, Entidade, Consolidado };

struct Modo {
    int ano = 2025;
    int bimestre = 1; // or the period's month, as the family reads it
    Alcance alcance = Alcance::Grupo;
    // "2025 b1 grupo"
    QString nome() const;
};

// One file of a run.
struct Arquivo {
    int status = -1;        // the family's status code; -1: no status row, no file
    bool entregue = false;  // on disk under the court's name when the run ended
    bool recusado = false;  // withdrawn by the run's checks (the status that says so)
    QByteArray bytes;       // its bytes; for a refused file, as written before it was withdrawn
};

// What a run hands back.
struct Resultado {
    QMap<QString, Arquivo> arquivos; // by the file's name, without the run's folder
    // Every problem the run named: error rows ("TIPO | ID | ERRO") and messages shown to the user.
    QStringList problemas;
    // An error that stopped the run unnamed (a database error reaching the user): empty when none.
    QString falha;
    std::vector<vesko::db::RecordedStatement> leituras; // when asked to record
    // The typed tables the run read, by their names in Familia::pastaDigitadas ("CAM05.XML").
    QStringList digitadas;
};

// A record of a court file: its position, the court's unique id (empty when the layout has none) and
// its elements in file order.
struct Registro {
    int posicao = 0;
    QString id;
    QList<QPair<QString, QString>> elementos;
    QString valor(const QString &elemento) const;
};

// An element the Part lets be empty where the suite's column holds no value: the file is delivered
// with it empty and nothing is named. `coluna` is "TABLE.COLUMN" ("CAM21.XML.NOME" for a field of a
// typed table), where "*" stands for any text ("CAM2*.XML.*": every field of those files); `arquivo`
// an ending of the file's name, "*" too ("2021_*_acao.xml": one year's file only); `regra` the Part's rule, in words, for the review. `como`, when
// given, is what the Part writes instead of nothing (an account of the treasury "0", "NAO INFORMADO"
// for a text the suite lacks): the element then takes that value, not an empty one. With `parte`,
// the column is one of the free texts the element joins, and the element may lose that part, the
// rest kept; with `outra`, the Part completes the element from another register's column (named
// there), whose value it takes. With `digito`, the column is a check digit the element ends with
// (a branch or account number joined with its digit, nulls as empty): the element may lose its last
// character, the number before it kept, and nothing else.
struct VazioPermitido {
    const char *coluna;
    const char *arquivo;
    const char *elemento;
    const char *regra;
    const char *como = nullptr;
    bool parte = false;
    const char *outra = nullptr;
    bool digito = false;
};

// One relation: a name that reproduces it alone (VESKO_RELACAO), the table and column it changes,
// and the script that applies it.
struct Relacao {
    QString nome;   // "nulo:DESPES.FICHA", "divide:RATEIO_PAGAMENTO", "fora:1", ...
    QString tipo;   // nulo, nulo1, vazio, brancos, preenchido, divide, duplica, fora, dentro, aberto
    QString tabela; // empty for fora and dentro (every table of the entity)
    QString coluna; // empty where the relation changes rows, not a column
    QString script; // SQL run on the copy (committed)
    // aberto: the script that gives the reference run (the same period ending far ahead).
    QString scriptReferencia;
    // dentro: the entity copied (its own files are what the run must grow by).
    int entidade = 0;
    // A relation of a typed table (`tabela` the file, `coluna` the field): `script` only says it in
    // words; nulo1 changes the row `linha` (from 0).
    bool digitada = false;
    int linha = 0;
};

class Familia {
public:
    virtual ~Familia() = default;
    virtual QString nome() const = 0;
    // The parts of a run (a layout writer each): a relation runs only the parts whose statements read
    // its tables, and each part's files are judged against that part's run on the unchanged copy.
    virtual QStringList partes(const Modo &modo) const = 0;
    // SQL that makes a copy of the fixture ready for the mode, run on it before anything else (a group
    // of one entity for Alcance::Entidade, ...): `entidadeDoModo` is the entity the runner chose.
    virtual QString preparaModo(const Modo &modo, int entidadeDoModo) const = 0;
    // SQL that adds `entidade` to the run's entities of the mode (for "dentro"): it is registered already.
    virtual QString poeNaExecucao(const Modo &modo, int entidade) const = 0;
    // The run of the mode with only `partes`, on the database file; `grava`: its statements recorded.
    virtual Resultado executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) = 0;
    // The file's records, for ids, sums and the element-by-element account of a difference.
    virtual QList<Registro> registros(const QString &arquivo, const QByteArray &bytes) const = 0;
    // Whether an element is an amount (summed per file) of the file.
    virtual bool valor(const QString &arquivo, const QString &elemento) const = 0;
    // Whether an amount adds up over the file's records (a split keeps its sum): by default every
    // amount; not one that each child record repeats or caps from its parent's (a document's amount
    // on each payment of it).
    virtual bool soma(const QString &arquivo, const QString &elemento) const { return valor(arquivo, elemento); }
    // The tables of whose rows the file writes one record each (a payment file: one per payment
    // split). A split of such a table may give the file more records, the earlier ones unchanged but
    // for their amounts, with the same sums; a split of any other table must leave the file's bytes.
    virtual QStringList registroPorLinha(const QString &arquivo) const = 0;
    // Whether the file sums several entities' rows into one record (a consolidated trial balance): a
    // copied entity then changes its records, and only its sums are judged for "dentro".
    virtual bool somaEntidades(const QString &arquivo) const = 0;
    // A split of a row known by a number within its parent (a liquidation by the sub-commitment NUMSUB
    // of its commitment) makes a second movement of its own: the columns of that number take a new
    // one, and the rows of the tables in `acompanham` that refer to the split row by FK_<table> (the
    // sub-commitment's own row) come along, renumbered alike.
    struct Desdobra {
        QStringList numero;
        QStringList acompanham;
    };
    virtual Desdobra desdobra(const QString &tabela) const = 0;
    // The reviewed table of elements allowed empty.
    virtual const std::vector<VazioPermitido> &vaziosPermitidos() const = 0;
    // Tables the family leaves out of a kind of relation, each with why (reviewed like code): a
    // "divide" of a table whose rows are movements known by a number of their own, say. Asked with the
    // table, and for a relation of one column also with "TABLE.COLUMN" (a date that says the event
    // has not happened yet, a flag whose only marked value is 'R', whose NULL or blank the files read
    // as a value of its own). Answers the reason, or an empty text.
    virtual QString foraDaRelacao(const QString &tipo, const QString &tabela) const = 0;
    // The column that holds a table's entity, whose rows "fora" and "dentro" copy (the court-coded
    // journal keeps it in UG); empty: the table belongs to no entity.
    virtual QString colunaDaEntidade(const QString &tabela) const;
    // SQL that keeps `entidade`, just copied under a registered code, outside the run's entities
    // ("fora"): where the run takes its entities by something the copy carries along (a kind of
    // entity, say), not by a list the copy leaves alone.
    virtual QString tiraDaExecucao(const Modo &modo, int entidade) const;
    // Whether the Part writes the file whatever the data hold and tells the user what it left out or
    // put in its place (a journal book, a page of totals, a grid an import fills): a problem the run
    // names that the unchanged run did not then accounts for the file's change, as a refusal does for
    // a file kept back.
    virtual bool avisoExplica(const QString &arquivo) const;
    // The folder the run reads its typed tables from; empty: it reads none. The runner keeps the
    // folder's dataset XML files as they stand when it is made and puts them back before every run.
    virtual QString pastaDigitadas() const;
};

// A column of the schema.
struct Coluna {
    QString nome;
    enum class Tipo { Texto, TextoFixo, Inteiro, Valor, Decimal, Data, Momento, Outro } tipo = Tipo::Outro;
    int tamanho = 0; // characters of a text column
    int escala = 0;  // decimals of a NUMERIC/DECIMAL column
    bool anulavel = true;
    bool chavePrimaria = false; // part of the table's primary key: the row's identity
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    QString chave; // the surrogate key PK_<table>, empty when the table has none
    const Coluna *coluna(const QString &nome) const;
};

// The tables of a database (its system tables: the schema of db/schema it was built from).
class Esquema {
public:
    explicit Esquema(vesko::test::TestDatabase &banco);
    const Tabela *tabela(const QString &nome) const;
    const QMap<QString, Tabela> &tabelas() const { return m_tabelas; }

private:
    QMap<QString, Tabela> m_tabelas;
};

// The schema's tables and columns that statements name: a column is read where the statement names
// it qualified by one of the table's aliases, or bare in a statement that names its table.
struct Leituras {
    QMap<QString, QSet<QString>> colunas; // table -> columns read
    void junta(const Leituras &outras);
    bool le(const QString &tabela) const { return colunas.contains(tabela); }
};
Leituras leituras(const Esquema &esquema, const std::vector<vesko::db::RecordedStatement> &instrucoes);

// Where a run's copies and files go: memory when the machine offers it (/dev/shm), else the
// temporary folder. Thousands of runs write there.
QString pastaDeTrabalho();

// The registers whose rows are read by a code: "duplica" stores every row of them a second time.
const QStringList &cadastros();

// A failure of a relation, as the runner prints it.
struct Falha {
    QString relacao, coluna, arquivo, registro, elemento, antes, depois, motivo;
    QString texto() const;
};

// One fixture and mode, ready for its relations.
class Corredor {
public:
    // `fixture` is a database file, copied for every run; `rotulo` names it in the failures.
    Corredor(Familia &familia, const QString &fixture, const QString &rotulo, const Modo &modo);
    ~Corredor();
    Corredor(const Corredor &) = delete;
    Corredor &operator=(const Corredor &) = delete;

    // The relations of the run, in a stable order (their names unique).
    const std::vector<Relacao> &relacoes() const { return m_relacoes; }
    // Problems of the unchanged run itself: its parts run apart differ from the whole run.
    const QStringList &inconsistencias() const { return m_inconsistencias; }
    // What the relations read, for the catalogue.
    const Leituras &lidas() const { return m_leituras; }
    // What the unchanged run names, and the files it keeps back ("recusado: <file>"): a file kept
    // back already hides what a relation does to it, and a problem already named hides the same
    // problem a relation brings, so a family's fixtures keep this empty.
    QStringList problemasDaBase() const;

    struct Julgamento {
        std::vector<Falha> falhas;
        bool mudou = false;     // some file changed (named or not)
        bool silencio = false;  // some file changed with no named problem: a failure
        QStringList partes;     // the parts it ran
    };
    Julgamento julga(const Relacao &relacao);

    const QString &rotulo() const { return m_rotulo; }
    const Modo &modo() const { return m_modo; }

private:
    struct Base;
    // A fresh copy of the ready fixture with the script run on it, and the typed tables put back as
    // they were found, `digitada` applied to its file.
    QString copia(const QString &script, const Relacao *digitada = nullptr) const;
    QStringList partesQueLeem(const Relacao &r) const;
    Resultado baseDasPartes(const QStringList &partes) const;
    void geraRelacoes();

    Familia &m_familia;
    QString m_fixture, m_rotulo;
    Modo m_modo;
    QString m_preparada; // the fixture ready for the mode
    QString m_pasta;     // where the copies go
    std::unique_ptr<Base> m_base;
    Leituras m_leituras;
    std::vector<Relacao> m_relacoes;
    QStringList m_inconsistencias;
    int m_entidade = 0;        // the mode's entity (Alcance::Entidade), the one "fora"/"dentro" copy
    int m_entidadeNova = 0;    // the registered entity outside the run the copies go under
    mutable int m_copias = 0;
};

// Which relations a test runs: every one with VESKO_RELACOES=todas, those whose names a pattern
// finds with VESKO_RELACOES=<regular expression>, one alone with VESKO_RELACAO=<name>, else a sample of `amostra` drawn by the seed (VESKO_RELACOES_SEMENTE, default
// 1) from the relations' names, so that the same sample runs until the seed changes.
std::vector<const Relacao *> escolhe(const std::vector<Relacao> &todas, int amostra, const QString &chaveDaAmostra);

// The hostile seed a family's hostile fixtures take: VESKO_RELACOES_HOSTIL, default 1.
int sementeHostil();

// What a test of one fixture and mode reports of the relations escolhe chose.
struct Amostra {
    int relacoes = 0;
    int silenciosas = 0;
    QStringList falhas; // a relation that did not apply, or a silent one's failures joined
};
// Judges each relation escolhe chooses for the runner's fixture and mode (`rotulo` names the
// fixture). With VESKO_RELACOES_CATALOGO=<file>, one line per relation goes to the end of the file:
// year, fixture, mode, relation, igual/mudou ("-" when no part reads it), ok/SILENCIO, first failure.
Amostra julgaAmostra(Corredor &corredor, int amostra, const QString &rotulo, const Modo &modo);
// The same for relations the test chose itself.
Amostra julgaAmostra(Corredor &corredor, const std::vector<const Relacao *> &escolhidas, const QString &rotulo,
                     const Modo &modo);
// Reports a judged sample to the running test: each failure, and the counts as the test's
// properties ("relacoes", "silenciosas") that the catalogue of a whole run is read from.
void relata(const Amostra &amostra);

} // namespace vesko::test::relacoes
