#pragma once

// A hostile accounting database: a small fixture of one fiscal year plus, for a given seed, rows of
// the shapes real municipal databases have and the small fixtures avoid (one, two and three
// children per relationship, periods that touch on a handover day, NULL in the columns the court's
// files read, blank and blank-padded codes, the largest amounts). A seed reproduces a database
// exactly: the same year and seed give the same script, byte for byte.
//
//     vesko::test::hostil::BancoHostil banco(2025, 17);
//     banco.db().settings();        // the database, built
//     banco.script();               // what the shapes added, to reproduce a failure by hand
//
// Each shape is one row of a table (Forma below). The tables live one per family of files, each in
// a file of its own (FormasDespesa.cpp, ...), and formas() joins them in the order todasAsTabelas()
// lists them: a new shape is one more row of its family's table; a new family is one more file and
// one more line in that list.
#include "support/TestDatabase.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vesko::test::hostil {

// What a shape draws on while it adds its rows: the seed's random source (a shape's own stream, so
// that adding a shape leaves the rows of the others as they were), the fiscal year, keys of its own
// and the rows the database holds so far.
class Semeador {
public:
    Semeador(TestDatabase &banco, int ano, std::uint64_t semente, const QString &forma, qint64 primeiraChave);

    int ano() const { return m_ano; }
    std::uint64_t semente() const { return m_semente; }

    // A number from 0 to n - 1 (0 when n <= 0).
    int sorteia(int n);
    // One, two or three: the children a parent gets.
    int filhos() { return 1 + sorteia(3); }
    // True one time in `vezes`.
    bool umaEm(int vezes) { return sorteia(vezes) == 0; }
    // One of the texts.
    QString umDe(const QStringList &opcoes);
    // A subset of the rows: each kept one time in `vezes`, and at least one when there is any.
    QList<QStringList> alguns(const QList<QStringList> &linhas, int vezes = 2);

    // A key no fixture and no other shape uses (primary keys, order, cheque and commitment numbers):
    // each shape counts up in a range of its own, from 1000000.
    qint64 chave();
    // An amount as SQL text with two decimals: mostly small, one time in four the largest the
    // suite's NUMERIC(18,2) columns hold in the court's files, 999999999.99.
    QString valor();
    // The parts of `total` (SQL text, two decimals) in `partes` amounts that sum to it exactly.
    QStringList partes(const QString &total, int partes);
    // DATE 'yyyy-mm-dd' of the year; a day past the month's end is the month's last.
    QString data(int mes, int dia) const;
    // A day of the year's bimester (1 to 6).
    QString dataNoBimestre(int bimestre);

    // The rows of a query over the fixture's database (the shapes' statements all run at the end,
    // in the order of the table), each its
    // columns as text (NULL as an empty text), in the query's order: give an ORDER BY.
    QList<QStringList> consulta(const QString &sql);
    // Adds a statement to the shape's script.
    void sql(const QString &instrucao);
    // Adds a copy of the row of `tabela` whose column `chave` is `valorChave`: every column as it
    // stands but the changed ones (column -> SQL text); the primary key `chave` gets a fresh key.
    void copiaLinha(const QString &tabela, const QString &chave, const QString &valorChave,
                    const QList<QPair<QString, QString>> &mudancas);
    const QString &script() const { return m_script; }

private:
    std::uint64_t proximo();

    TestDatabase &m_banco;
    int m_ano;
    std::uint64_t m_semente;
    std::uint64_t m_estado;
    qint64 m_chave;
    QString m_script;
};

// One shape: its name, the families of court files it touches (as the reconciliation names them:
// "empenho", "liquidacao", "pagamento", "estorno", "restos", "receita", "deducao", "extra",
// "repasse", "convenio", "balancete", ...), the years it applies to and the function that adds its
// rows for a seed.
struct Forma {
    const char *nome;
    QStringList familias;
    int anoDe = 2021;
    int anoAte = 2025;
    void (*linhas)(Semeador &) = nullptr;
};

// The tables of shapes, one per family file.
const std::vector<Forma> &formasDespesa();
const std::vector<Forma> &formasRegistros(); // the record files of 2018 to 2020
const std::vector<Forma> &formasReceita();    // revenue, deductions, extra-budget receipts, transfers
const std::vector<Forma> &formasFichas();     // the budget fichas' classification
const std::vector<Forma> &formasIN52();       // the IN 52/2017 files, on 2026
const std::vector<Forma> &formasRestosConvenios(); // payable remainders and agreements, 2023 to 2025
const std::vector<Forma> &formasRegistrosVinculos(); // the record files' reversals and accounts
const std::vector<Forma> &formas2122();       // what 2021 and 2022 read apart: their reversals, payroll ids
const std::vector<Forma> &formasDespesaExtra();    // the extra-budget expense, 2023 to 2025
const std::vector<Forma> &formasRegistrosCodigos(); // the record files' codes: creditors, agreements, units
const std::vector<Forma> &formasExtra2122();       // the extra-budget expense of 2021 and 2022, codes held twice
const std::vector<Forma> &formasSaldos2122();      // 2021 and 2022: remainders, agreements, the trial balance
const std::vector<Forma> &formasRegistrosEstornos(); // the record files' reversals, entity codes, undated orders
const std::vector<Forma> &formasRegistrosUnidades(); // the record files' extra-budget units, consignment reversals
const std::vector<Forma> &formasLacunas2125();    // 2021 to 2025: planning codes, revenue kinds, chart accounts
const std::vector<Forma> &formasDuplicados2124();   // organs, creditors and fichas stored twice, their bank accounts
const std::vector<Forma> &formasPrevista();         // the revenue estimate and its deductions
const std::vector<Forma> &formasDuplicados2125b();  // units stored twice
// Every table, in the order their shapes are applied.
std::vector<const std::vector<Forma> *> todasAsTabelas();
// Every shape of every table.
std::vector<Forma> formas();

// The small fixture of a year the shapes build on: the SINC tests' fixtures of that year
// (tests/sinc/fixtures), the demonstration's own movements for 2021; for 2018 to 2020 the
// demonstration's record-file movements of the year on the record-file tests' four entities.
QString fixtureDoAno(int ano);

class BancoHostil {
public:
    // The fixture of the year (built once per process and year, then copied) plus every shape of
    // the year, for the seed. `formasSo`: only the shapes so named (all when empty).
    BancoHostil(int ano, std::uint64_t semente, const QStringList &formasSo = {});
    ~BancoHostil();

    TestDatabase &db() { return *m_db; }
    int ano() const { return m_ano; }
    std::uint64_t semente() const { return m_semente; }
    // The shapes applied, in order.
    const QStringList &formasAplicadas() const { return m_aplicadas; }
    // Every statement the shapes added, each shape headed by a comment with its name.
    const QString &script() const { return m_script; }

private:
    int m_ano;
    std::uint64_t m_semente;
    QString m_caminho;
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_aplicadas;
    QString m_script;
};

// An amount of a court file ("1234,5", "-10,00") or of the database ("1234.50") in cents, for the
// oracles to compare them exactly; empty text: none.
std::optional<qint64> centavos(QString texto);

} // namespace vesko::test::hostil
