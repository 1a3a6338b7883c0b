#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace vesko::report {
class MemoryDataSource;
}

// A row of a statement, its fields by upper-cased name, values as the reports print them (amounts of
// NUMERIC columns as exact currency).
using LinhaConsulta = QHash<QString, QVariant>;

// Runs the statement on TDM.Conexao with the parameters `vincula` binds and reads every row at once:
// the statements' lookups and calculated fields are then worked out in memory, with no query per line.
QList<LinhaConsulta> LeConsulta(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &vincula);

// Statements on TDM.Conexao read row by row, each row's values as the server sends them, with no
// dataset in between; every read in one read-only snapshot (or in the connection's open transaction,
// when one is open), so that the reads of one report see the database at one moment. The snapshot
// ends with termina() or with the object.
class LeituraConjunta {
public:
    LeituraConjunta();
    LeituraConjunta(const LeituraConjunta &) = delete;
    LeituraConjunta &operator=(const LeituraConjunta &) = delete;

    void le(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &vincula,
            const std::function<void(std::vector<vesko::data::Value> &&)> &linha);
    // Ends the snapshot (the connection's own transaction is left open); no read after it.
    void termina();

private:
    std::optional<vesko::db::Transaction> m_propria;
    vesko::db::Transaction *m_transacao = nullptr;
};

// A value of such a row as a whole number, text or exact amount; null is 0, empty or zero.
qint64 Inteiro(const vesko::data::Value &v);
QString Texto(const vesko::data::Value &v);
vesko::Currency Valor(const vesko::data::Value &v);

// An amount as exact currency; null and absent count as zero.
vesko::Currency Valor(const QVariant &v);
QVariant Moeda(vesko::Currency c);

// The rows into a memory table with the given fields, in that order (absent fields empty).
void Preenche(vesko::report::MemoryDataSource &tabela, const QStringList &campos, const QList<LinhaConsulta> &linhas);
