#pragma once

#include "platform/data/DataProvider.h"
#include "platform/data/TDataSet.h"

#include <QString>
#include <QStringList>

namespace vesko::db {
class Transaction;
}

namespace vesko::data {

class TFDConnection;

// How the WHERE of generated UPDATE and DELETE statements finds the row: every read column compared
// with its old value, the key and the changed columns, or the key only.
enum class UpdateMode { WhereAll, WhereChanged, WhereKeyOnly };

// Writes a dataset's changes to one table (or updatable view) with generated statements, every value
// bound. Which columns take part comes from the fields' provider flags: in update for the SET and
// INSERT lists (only changed values are set, only non-null values inserted), in where for the WHERE
// of where-all, in key for the key (or, when no field is marked, the table's primary key). Columns
// without a table column behind them (expressions) are never written. An INSERT returns the key
// columns so that a temporary key the server replaced comes back to the record.
class UpdateResolver {
public:
    UpdateResolver(TFDConnection &connection, TDataSet &dataSet, const QString &table, UpdateMode mode,
                   const QString &keyFields = {});

    // Writes one change in the transaction; raises on any refusal (a statement that finds no row
    // raises "Record/Key deleted" when the key is gone, else "Record not found or changed by another
    // user"). For inserts, newValues receives the returned key values.
    void write(db::Transaction &transaction, UpdateKind kind, const std::vector<Value> &oldValues,
               std::vector<Value> &newValues);

    // Writes the whole change log of the dataset's store in one transaction (the connection's
    // explicit one, else one of its own), each row inside a savepoint so that a refused row leaves
    // nothing behind. More than maxErrors refusals (-1: no limit) stop the apply and undo all of it.
    // Written rows leave the change log when the transaction commits: at once when the transaction is
    // the apply's own, else when the caller commits (a rollback keeps them in the log).
    ApplyResult applyLog(int maxErrors);

    const QString &table() const { return m_table; }

    // The key names a code the table may hold on several rows (a register row stored twice): a
    // change of that code's row is written to every row of it, as one.
    void setSeveralRowsPerKey(bool on) { m_severalRowsPerKey = on; }

private:
    struct Column {
        const TField *field;
        int slot;
        QString name; // the table column, quoted when needed
        bool inUpdate;
        bool inWhere;
        bool key;
    };

    QString whereClause(const std::vector<Value> &oldValues, const std::vector<Value> &newValues,
                        std::vector<std::pair<QString, Value>> &binds) const;
    void raiseNoRow(db::Transaction &transaction, const std::vector<Value> &oldValues) const;

    TFDConnection &m_connection;
    TDataSet &m_dataSet;
    QString m_table;
    UpdateMode m_mode;
    std::vector<Column> m_columns;
    bool m_severalRowsPerKey = false;
};

// The first table after the top-level FROM of a SELECT ("select ... from DESPES dp join ..." gives
// DESPES), upper-cased unless quoted; empty when there is none.
QString firstTableOfSelect(const QString &sql);
// An identifier as SQL text: plain when it is an upper-case name, else quoted.
QString sqlIdentifier(const QString &name);

} // namespace vesko::data
