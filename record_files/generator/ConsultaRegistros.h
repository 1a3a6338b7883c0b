#pragma once

#include "platform/db/Value.h"
#include "platform/sys/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vesko::db {
class Attachment;
class Statement;
class Transaction;
} // namespace vesko::db

// Bound values of one selection. Lists of codes become one parameter per code, so neither an entity
// code, a date nor a list is ever pasted into the statement's text.
class ParametrosRegistro {
public:
    ParametrosRegistro &add(const QString &nome, const vesko::db::Value &valor);
    // "(:P0, :P1, ...)" with one bound integer per code; "(NULL)", which matches nothing, for none.
    QString lista(const QString &prefixo, const QList<int> &codigos);
    const QList<QPair<QString, vesko::db::Value>> &valores() const { return m_valores; }

private:
    QList<QPair<QString, vesko::db::Value>> m_valores;
};

// The rows of one open selection, read in the order the statement gives them, one at a time. Columns are named as
// the statement names them (alias first) and looked up by name once per statement, not per row.
//
// A run reads some forty columns of each of its hundreds of thousands of rows, each by a name the
// writer spells as a literal: after its first lookup a name is found again by where its text lives
// (the literal's fixed address), so a field read costs no hash of its name. The table holds a copy
// of each name it remembers, so no other text can take that address while the entry lives. Two
// names whose addresses fall on one place take the next free ones, so no name of a selection's
// forty is looked up by its hash again on every row.
class LinhaRegistro {
public:
    // How a reader of a part of a selection's rows moves to its next row (the children of one row of
    // a step, generator/FilhosRegistro.h).
    class Bloco {
    public:
        virtual bool proxima() = 0;

    protected:
        ~Bloco() = default;
    };
    LinhaRegistro() = default;
    // A reader of the rows of `linhas`'s selection whose next row `bloco` gives.
    LinhaRegistro(const LinhaRegistro &linhas, Bloco &bloco) : m_st(linhas.m_st), m_bloco(&bloco) {}

    bool proxima();
    bool nulo(const QString &coluna) const;
    vesko::db::Value valor(const QString &coluna) const;
    // Text columns as stored (CHAR padding removed at the right); numbers and dates in the file's
    // Brazilian forms are the writers' business: they read the typed readers below.
    QString texto(const QString &coluna) const;
    // The same text added at the end of destino (a record file's line), without a text of its own.
    void acrescentaTexto(const QString &coluna, QString &destino) const;
    vesko::Currency moeda(const QString &coluna) const;
    qint64 inteiro(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    QDateTime dataHora(const QString &coluna) const;

private:
    friend class ConsultaRegistros;
    int indice(const QString &coluna) const;
    int indicePorNome(const QString &coluna) const;
    struct Endereco {
        QString nome; // holds the text, so its address stays its own
        int indice = -1;
    };
    static constexpr int kEnderecos = 256; // more than the columns any selection reads
    static constexpr int kSondagens = 8;
    vesko::db::Statement *m_st = nullptr;
    Bloco *m_bloco = nullptr;
    mutable QHash<QString, int> m_indices;
    mutable std::unique_ptr<Endereco[]> m_enderecos;
};

// The selections of one run, in one read-only transaction so that every record of the file comes
// from the same state of the database. A statement is prepared the first time its text is opened and
// only executed afterwards (per entity, per commitment...).
//
// The selections a run opens once per row (a commitment's items, a revenue entry's items, an order's
// withholdings) are texts of one to three thousand characters, each made once: after its first
// opening such a text is found again by where it lives, like a row's column names, so opening it
// costs no hash and no comparison of its characters. A text made afresh on each opening is found by
// its characters, as before.
class ConsultaRegistros {
public:
    explicit ConsultaRegistros(vesko::db::Attachment &db);
    ~ConsultaRegistros();
    ConsultaRegistros(const ConsultaRegistros &) = delete;
    ConsultaRegistros &operator=(const ConsultaRegistros &) = delete;

    // Executes the text with the values; the rows are read through the answer, which stays valid
    // until the same text is opened again.
    LinhaRegistro &abre(const QString &sql, const ParametrosRegistro &parametros = {});
    // The text prepared (as abre prepares it) but not executed: its columns and parameters as the
    // database describes them.
    const vesko::db::Statement &descreve(const QString &sql);

private:
    struct Preparada;
    Preparada &preparada(const QString &sql);
    struct Endereco {
        QString sql; // holds the text, so its address stays its own
        Preparada *preparada = nullptr;
    };
    static constexpr int kEnderecos = 256; // more than the texts a run of a few entities opens
    static constexpr int kSondagens = 8;
    std::unique_ptr<vesko::db::Transaction> m_tr;
    QHash<QString, std::shared_ptr<Preparada>> m_preparadas;
    std::unique_ptr<Endereco[]> m_enderecos;
};
