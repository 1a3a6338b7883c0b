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
// the statement names them (alias first) and looked up once per statement, not per row.
class LinhaRegistro {
public:
    bool proxima();
    bool nulo(const QString &coluna) const;
    vesko::db::Value valor(const QString &coluna) const;
    // Text columns as stored (CHAR padding removed at the right); numbers and dates in the file's
    // Brazilian forms are the writers' business: they read the typed readers below.
    QString texto(const QString &coluna) const;
    vesko::Currency moeda(const QString &coluna) const;
    qint64 inteiro(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    QDateTime dataHora(const QString &coluna) const;

private:
    friend class ConsultaRegistros;
    int indice(const QString &coluna) const;
    vesko::db::Statement *m_st = nullptr;
    mutable QHash<QString, int> m_indices;
};

// The selections of one run, in one read-only transaction so that every record of the file comes
// from the same state of the database. A statement is prepared the first time its text is opened and
// only executed afterwards (per entity, per commitment...).
class ConsultaRegistros {
public:
    explicit ConsultaRegistros(vesko::db::Attachment &db);
    ~ConsultaRegistros();
    ConsultaRegistros(const ConsultaRegistros &) = delete;
    ConsultaRegistros &operator=(const ConsultaRegistros &) = delete;

    // Executes the text with the values; the rows are read through the answer, which stays valid
    // until the same text is opened again.
    LinhaRegistro &abre(const QString &sql, const ParametrosRegistro &parametros = {});

private:
    struct Preparada;
    std::unique_ptr<vesko::db::Transaction> m_tr;
    QHash<QString, std::shared_ptr<Preparada>> m_preparadas;
};
