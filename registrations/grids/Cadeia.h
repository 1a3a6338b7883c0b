#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/data/UpdateResolver.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// A list of the accounting database that a registration screen shows and completes: the query, its
// provider and the in-memory dataset the grid edits. What the screens write is fixed here once:
// `chave` finds the row, and when `gravados` is given only those columns are ever written (the rest,
// joined or computed, is never part of an UPDATE nor of its WHERE); rows are never added or removed
// unless `permiteNovos`.
class Cadeia {
public:
    Cadeia(const QString &nome, vesko::data::TFDConnection *conexao, vesko::data::UpdateMode modo,
           const QString &tabela, const QString &chave, const QString &gravados = {});

    vesko::data::TFDQuery sql;
    vesko::data::TDataSetProvider dsp;
    vesko::data::TClientDataSet cds;

    // Reopens the list with this statement and its bound values (name, value).
    using Parametros = std::vector<std::pair<QString, QVariant>>;
    void abre(const QString &comando, const Parametros &parametros = {});
    // Fields shown read-only (by name); the others keep what the database allows.
    void somenteLeitura(const QStringList &campos);
    void setPermiteNovos(bool on) { m_permiteNovos = on; }
    // The display format of amount fields (by name), e.g. ",#0.00".
    void formato(const QStringList &campos, const QString &formato);
    // The most characters the user may type into a text field (by name), where the court takes fewer
    // than the column holds.
    void limite(const QString &campo, int caracteres);

private:
    void preparaCampos();

    QStringList m_chave;
    QStringList m_gravados;
    QStringList m_somenteLeitura;
    std::vector<std::pair<QStringList, QString>> m_formatos;
    std::vector<std::pair<QString, int>> m_limites;
    bool m_permiteNovos = false;
};
