#pragma once

#include "platform/db/Value.h"
#include "platform/sys/Currency.h"
#include "sinc/writer/SincSelection.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

struct SincRun;

namespace vesko::db {
class Attachment;
}
namespace vesko::data {
class TFDConnection;
}

// Bound values of a layout's statement. Every value the run gives (its period, its entities) enters
// the statement as a parameter, never pasted into its text, and under one name for every layout:
// the period as :INICIO and :FIM, the run's entities as :E0, :E1 ...
class SincParametros {
public:
    void add(const QString &nome, const vesko::db::Value &valor);
    // "(:E0, :E1, ...)" with one bound parameter per value; "(NULL)" for no value, which matches
    // nothing.
    QString lista(const QString &prefixo, const QStringList &valores);
    // The run's period: :INICIO its first day, :FIM its last.
    SincParametros &periodo(const SincRun &run);
    // The run's entity codes as "(:E0, :E1, ...)", in the run's order; a numeric code is bound as a
    // number, as TABEMPRESA.EMPRESA is.
    QString entidades(const SincRun &run);
    // The entity condition on a column: " AND (B.EMPRESA IN (:E0, :E1))". Empty in a consolidated run
    // unless `sempre` (layouts that filter by the list, which a consolidated run fills with every
    // entity). A run without entities selects nothing.
    QString condicaoEntidades(const SincRun &run, const QString &coluna, bool sempre = false);
    // The same, keeping the rows without entity (the column NULL): they belong to no entity outside
    // the run, and their record names what they lack.
    QString condicaoEntidadesOuSem(const SincRun &run, const QString &coluna);
    const QList<QPair<QString, vesko::db::Value>> &valores() const { return m_valores; }

private:
    QList<QPair<QString, vesko::db::Value>> m_valores;
};

// CdsAux of the SINC writers, the one reader of a layout's rows: one statement, run once in a
// read-only transaction of its own, every row fetched into memory before the first record is
// written. The layout reads the current row by column name (alias or name, any case); the writer
// shell walks the rows.
//
// Reading: a text comes as stored (no blank removed); a number as its digits with the column's
// decimals and a point ("1234.50"), never in a display format; NULL reads as an empty text, zero and
// an invalid date.
class SincConsulta final : public SincSelection {
public:
    explicit SincConsulta(vesko::db::Attachment &db) : m_db(&db) {}
    // On a connection, opened when the first statement runs.
    explicit SincConsulta(vesko::data::TFDConnection &conexao) : m_conexao(&conexao) {}

    void Abre(const QString &sql, const SincParametros &parametros = {});

    int recordCount() const override { return int(m_linhas); }
    bool atEnd() const override { return m_at >= m_linhas; }
    void next() override { posiciona(m_at + 1); }
    void First() { posiciona(0); }
    // 1-based position of the current row in the selection.
    int posicao() const { return int(m_at) + 1; }

    // The current row's column; an unknown name raises vesko::Error.
    const vesko::db::Value &campo(QStringView nome) const;
    QString texto(QStringView nome) const {
        const vesko::db::Value &v = campo(nome);
        if (const QString *s = v.textIf())
            return *s;
        return v.toString();
    }
    bool nulo(QStringView nome) const { return campo(nome).isNull(); }
    // Whether the selection answers that column (any case).
    bool temCampo(QStringView nome) const { return m_indices.contains(nome.toString().toUpper()); }
    vesko::Currency valor(QStringView nome) const;
    QDate data(QStringView nome) const;
    qint64 inteiro(QStringView nome) const;

private:
    vesko::db::Attachment &attachment();

    vesko::db::Attachment *m_db = nullptr;
    vesko::data::TFDConnection *m_conexao = nullptr;
    int indice(QStringView nome) const;
    void posiciona(size_t linha);
    const vesko::db::Value *linhaEm(size_t linha) const;
    void antecipa() const;

    QHash<QString, int> m_indices; // upper-case column name -> index
    std::vector<QString> m_nomes;  // upper-case column names by index
    struct Lembrado {
        const QChar *endereco = nullptr; // where the name was asked from; nullptr: a free place
        QString nome;                    // as asked from there
        int indice = -1;
    };
    // Where a name was asked from -> its column: a table of places found by the address itself
    // (open addressing, never more than half full), so that a writer's some thirty reads per
    // record each cost a multiplication and a comparison.
    mutable std::vector<Lembrado> m_porEndereco;
    mutable size_t m_lembrados = 0;
    void lembra(const QChar *endereco, QStringView nome, int indice) const;
    // Every row's values one after the other, m_colunas to a row, in blocks of whole rows: never an
    // allocation per row (a large year's files select tens of thousands of rows), and a block once
    // filled is never moved (one growing array moved every value it held at each growth, and its
    // last growth asked the system for fresh pages the size of the whole selection).
    std::vector<std::vector<vesko::db::Value>> m_blocos;
    size_t m_linhasPorBloco = 1;
    size_t m_colunas = 0;
    size_t m_linhas = 0;
    size_t m_at = 0;
    const vesko::db::Value *m_linha = nullptr; // the current row's first value, nullptr past the end
    // The columns read since the walk began (First), each once: the rows ahead are brought near for
    // them (antecipa).
    mutable std::vector<bool> m_lida;
    mutable std::vector<int> m_lidas;
};
