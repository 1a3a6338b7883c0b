#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <random>

// A hostile database for the 2018-2020 record files: the demonstration's movements of the year plus,
// for one seed, the shapes real databases have that a record must neither multiply nor drop: a
// transfer typed on one to three rows, a payment order over one to three liquidations, an
// extra-budget order paid through one to three sub-commitments and two accounts of one detail, a
// withholding paid in one to three shares by as many orders and booked with one to three creditors,
// a revenue entry on one to three rows, texts with "|", CR LF and 2,000 characters, and (in some
// seeds) one NULL in an amount, date or code a record reads. A seed reproduces the database exactly.
//
// The shapes are rows of one table (kFormasRegistros): a new shape is one more row.
namespace registroshostis {

struct Gerador {
    explicit Gerador(unsigned semente, int ano) : rng(semente), ano(ano) {}
    std::mt19937 rng;
    int ano;
    int proximaChave = 60000;
    QStringList sql;
    // The values left NULL on purpose, by the words the log must name ("Valor da transferência").
    QStringList nulos;
    // True in the seeds that plant a NULL; each shape plants at most in its own rows.
    bool plantaNulo = false;

    int chave() { return proximaChave++; }
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    bool moeda() { return entre(0, 1) == 1; }
    // An amount in cents, written as SQL ("1234.56"); up to 999,999,999.99 now and then.
    QString valor();
    QString data(int mes = 0);
    QString texto();
    // NULL (once per seed, and only where `plantaNulo`) in place of `sqlValor`, noting `nome`.
    QString talvezNulo(const QString &sqlValor, const QString &nome);
    void add(const QString &linha) { sql << linha; }
};

struct Forma {
    const char *nome;
    std::function<void(Gerador &)> gera;
};

const QList<Forma> &kFormasRegistros();

// The demo's movements of the year, then every shape of the table for the seed.
struct Base {
    QString sql;
    QStringList nulos;
    int ano = 0;
    // The generator's options 1 to 7 (ZIRAD_PARAM) the seed turns on or off.
    QMap<int, bool> opcoes;
};
Base constroi(unsigned semente);

} // namespace registroshostis
