#pragma once

#include "platform/db/Value.h"
#include "sinc/writer/SincSelection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace vesko::db {
class Attachment;
}

// Bound values of a layout's statement, and the lists that the court's selections test membership
// in ("EMPRESA IN (...)"): each member becomes a parameter of its own, so no value is ever pasted
// into the statement's text.
class SincParametros {
public:
    void add(const QString &nome, const vesko::db::Value &valor);
    // "(:E0, :E1, ...)" with one bound parameter per value; "(NULL)" for no value, which matches
    // nothing.
    QString lista(const QString &prefixo, const QStringList &valores);
    const QList<QPair<QString, vesko::db::Value>> &valores() const { return m_valores; }

private:
    QList<QPair<QString, vesko::db::Value>> m_valores;
};

// CdsAux of the SINC writers: one statement, run once in a read-only transaction of its own, every
// row fetched into memory before the first record is written. The layout reads the current row by
// column name; the writer shell walks the rows.
class SincConsulta final : public SincSelection {
public:
    explicit SincConsulta(vesko::db::Attachment &db) : m_db(&db) {}

    void Abre(const QString &sql, const SincParametros &parametros = {});

    int recordCount() const override { return int(m_rows.size()); }
    bool atEnd() const override { return m_at >= m_rows.size(); }
    void next() override { ++m_at; }
    void First() { m_at = 0; }

    // The current row's column (alias or name, any case); an unknown name raises vesko::Error.
    const vesko::db::Value &campo(QStringView nome) const;
    // The column's text (an empty text for NULL).
    QString texto(QStringView nome) const { return campo(nome).toString(); }
    bool nulo(QStringView nome) const { return campo(nome).isNull(); }

private:
    vesko::db::Attachment *m_db;
    QStringList m_nomes;
    std::vector<std::vector<vesko::db::Value>> m_rows;
    size_t m_at = 0;
};
