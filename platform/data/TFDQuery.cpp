/*
 * Runs a query's SQL on its connection, turns the result into field definitions and values, and
 * carries edits back to the database. Reading passes through select and ReadRows, which hand over
 * the columns first and then the rows; openCursor collects them in a record store, fetchPacket in
 * a packet. An edit goes through writeLive before the base class records it, unless cached updates
 * are on, when it waits in the store for ApplyUpdates. A connection must be assigned before
 * reading or writing.
 */
#include "platform/data/TFDQuery.h"

#include "platform/data/DatasetConventions.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/ColumnInfo.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace vesko::data {

// The field goes by the alias when there is one, while originColumn keeps the table's own name:
// SELECT NOME AS CLIENTE gives the name CLIENTE and the origin NOME.
FieldDef fieldDefForColumn(const db::ColumnInfo &c) {
    FieldDef d;
    d.name = c.alias.isEmpty() ? c.name : c.alias;
    switch (c.type) {
    case db::ColumnType::SmallInt:
        d.type = FieldType::SmallInt;
        break;
    case db::ColumnType::Integer:
        d.type = FieldType::Integer;
        break;
    case db::ColumnType::BigInt:
        d.type = FieldType::LargeInt;
        break;
    case db::ColumnType::Numeric:
        // Up to four decimals the exact currency type holds the value; beyond that only a double can.
        d.type = c.decimals() <= 4 ? FieldType::BCD : FieldType::Float;
        // Precision follows from the storage size in bytes: 2 gives 4 digits, 4 gives 9, anything
        // larger 18.
        d.precision = c.length <= 2 ? 4 : (c.length <= 4 ? 9 : 18);
        d.scale = c.decimals();
        break;
    case db::ColumnType::Float:
    case db::ColumnType::Double:
        d.type = FieldType::Float;
        break;
    case db::ColumnType::Char:
        d.type = FieldType::FixedChar;
        d.size = c.charLength();
        break;
    case db::ColumnType::VarChar:
        d.type = FieldType::String;
        d.size = c.charLength();
        break;
    case db::ColumnType::Date:
        d.type = FieldType::Date;
        break;
    case db::ColumnType::Time:
        d.type = FieldType::Time;
        break;
    case db::ColumnType::Timestamp:
        d.type = FieldType::DateTime;
        break;
    case db::ColumnType::Blob:
        d.type = c.isTextBlob() ? FieldType::Memo : FieldType::Blob;
        break;
    case db::ColumnType::Boolean:
        d.type = FieldType::Boolean;
        break;
    case db::ColumnType::Null:
    case db::ColumnType::Array:
        d.type = FieldType::String;
        break;
    }
    d.required = columnIsRequired(d.name, !c.nullable);
    d.providerFlags = isBlobType(d.type) ? ProviderFlags(ProviderFlag::InUpdate)
                                         : ProviderFlag::InUpdate | ProviderFlag::InWhere;
    d.originTable = c.relation;
    d.originColumn = c.name;
    // An expression such as COUNT(*) has no table or column behind it.
    d.computed = c.name.isEmpty() || c.relation.isEmpty();
    return d;
}

TFDQuery::TFDQuery(const QString &name, TFDConnection *connection)
    : TDataSet(name), m_connection(connection) {}

TFDQuery::~TFDQuery() = default;

TFDConnection &TFDQuery::connection() const {
    if (!m_connection)
        throw DatasetError(QStringLiteral("%1: Connection not assigned").arg(Name()));
    return *m_connection;
}

// The same text returns at once, so an open query stays open and its parameters keep their state.
// For a new text, Close runs while the old SQL and parameters are still in place.
void TFDQuery::setSQL(const QString &sql) {
    if (sql == m_sql)
        return;
    Close();
    m_sql = sql;
    m_params.parseFrom(sql);
}

void TFDQuery::setCachedUpdates(bool on) {
    m_cachedUpdates = on;
    if (store())
        store()->setLogChanges(on);
}

// An assigned name is upper-cased unless it starts with a quote, as SQL treats unquoted
// identifiers: clientes becomes CLIENTES. With none assigned and no table found in the SELECT, the
// result is empty.
QString TFDQuery::updateTable() const {
    if (!m_updateTable.trimmed().isEmpty()) {
        const QString t = m_updateTable.trimmed();
        return t.startsWith(u'"') ? t : t.toUpper();
    }
    const QString t = firstTableOfSelect(m_sql);
    return t.isEmpty() ? t : sqlIdentifier(t);
}

void TFDQuery::select(const std::function<void(const FieldDefList &)> &onColumns,
                      const std::function<void(std::vector<Value> &&)> &onRow) {
    const db::Transaction::Mode mode =
        m_readOnlyReads ? db::Transaction::Mode::ReadOnly : db::Transaction::Mode::ReadWrite;
    connection().run(mode, [&](db::Transaction &t) { ReadRows(t, onColumns, onRow); });
}

// onColumns is called once, after execution and before the first row, even when the result is
// empty; openCursor relies on this to have a store. Both callbacks run while the statement and its
// transaction are still open.
void TFDQuery::ReadRows(db::Transaction &t, const std::function<void(const FieldDefList &)> &onColumns,
                        const std::function<void(std::vector<Value> &&)> &onRow) {
    {
        db::Statement st(t, m_sql);
        bindParams(st, m_params);
        st.execute();
        FieldDefList defs;
        const int n = st.columnCount();
        std::vector<bool> fixedChar(size_t(n), false);
        for (int i = 0; i < n; ++i) {
            FieldDef d = fieldDefForColumn(st.column(i));
            // A second column of the same name (two tables' NOME) gets a suffix ("NOME_1"), so both
            // stay reachable.
            QString name = d.name;
            for (int k = 1; defs.IndexOf(name) >= 0; ++k)
                name = d.name + u'_' + QString::number(k);
            d.name = name;
            fixedChar[size_t(i)] = d.type == FieldType::FixedChar;
            defs.add(std::move(d));
        }
        onColumns(defs);
        while (st.fetch()) {
            std::vector<Value> values;
            values.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                Value v = fromDb(st.value(i));
                // Trailing blanks are the padding of a CHAR column. A value of blanks alone
                // becomes an empty text, not null; VARCHAR values keep their blanks.
                if (fixedChar[size_t(i)] && v.kind() == Value::Kind::Text) {
                    QString s = v.textValue();
                    qsizetype end = s.size();
                    while (end > 0 && s[end - 1] == u' ')
                        --end;
                    if (end != s.size()) {
                        s.truncate(end);
                        v = Value(std::move(s));
                    }
                }
                values.push_back(std::move(v));
            }
            onRow(std::move(values));
        }
    }
}

// The store is created in the column callback because its layout is known only then, and the row
// callback depends on it.
std::shared_ptr<RecordStore> TFDQuery::openCursor() {
    std::shared_ptr<RecordStore> store;
    select(
        [&](const FieldDefList &defs) {
            store = std::make_shared<RecordStore>(defs);
            store->setLogChanges(m_cachedUpdates);
        },
        [&](std::vector<Value> &&values) { store->appendLoaded(std::move(values)); });
    return store;
}

DataPacket TFDQuery::fetchPacket() {
    DataPacket p;
    select(
        [&](const FieldDefList &defs) {
            p.fields = defs;
            // Flags and requirements set on this query's own fields travel with the packet.
            for (FieldDef &d : p.fields) {
                // A data field of this query with the same name overrides what the column
                // description gave; other columns keep the flags from fieldDefForColumn.
                if (const TField *f = FindField(d.name); f && f->isData()) {
                    d.providerFlags = f->providerFlags();
                    d.required = f->Required();
                    if (keyRulesInForce() && d.name.startsWith(QLatin1String("PK_")))
                        d.providerFlags &= ~ProviderFlags(ProviderFlag::InKey);
                }
            }
        },
        [&](std::vector<Value> &&values) {
            p.rows.push_back({std::move(values), UpdateStatus::Unmodified, {}});
        });
    return p;
}

void TFDQuery::fieldsBound() {
    // A PK_ field is never part of the key of a database-access dataset.
    for (int i = 0; i < FieldCount(); ++i) {
        TField *f = Fields(i);
        if (f->FieldName().startsWith(QLatin1String("PK_")) && keyRulesInForce())
            f->setProviderFlags(f->providerFlags() & ~ProviderFlags(ProviderFlag::InKey));
        if (f->isData()) {
            const QString upper = f->FieldName().toUpper();
            if (keyRulesInForce() && (upper.startsWith(QLatin1String("PK_")) || upper == QLatin1String("DB")))
                f->setRequired(false);
        }
    }
}

// A matching index is reported as accepting duplicates whatever its definition says; otherwise the
// base class decides.
bool TFDQuery::indexRefusesDuplicates(const IndexDef &def) const {
    if (keyRulesInForce() &&
        (def.name.startsWith(QLatin1String("PK_")) || def.name.trimmed().toUpper() == QLatin1String("DB")))
        return false;
    return TDataSet::indexRefusesDuplicates(def);
}

void TFDQuery::ExecSQL() {
    m_rowsAffected = connection().ExecSQL(m_sql, m_params);
}

// Outside an explicit transaction, run gives the write one of its own and rolls it back when the
// resolver raises, so a savepoint is needed only inside the caller's.
void TFDQuery::writeLive(UpdateKind kind, const std::vector<Value> &oldValues,
                         std::vector<Value> &newValues) {
    TFDConnection &conn = connection();
    UpdateResolver resolver(conn, *this, updateTable(), m_updateMode, m_keyFields);
    conn.run(db::Transaction::Mode::ReadWrite, [&](db::Transaction &t) {
        if (conn.explicitTransaction()) {
            // Inside the caller's transaction only this row's work is undone on a refusal.
            db::Statement(t, QStringLiteral("SAVEPOINT VESKO_POST")).execute();
            try {
                resolver.write(t, kind, oldValues, newValues);
            } catch (...) {
                // The error goes on after the undo, so the edit still fails while the caller's
                // earlier work survives.
                db::Statement(t, QStringLiteral("ROLLBACK TO SAVEPOINT VESKO_POST")).execute();
                throw;
            }
            // ONLY releases just this savepoint and leaves those set after it.
            db::Statement(t, QStringLiteral("RELEASE SAVEPOINT VESKO_POST ONLY")).execute();
        } else {
            resolver.write(t, kind, oldValues, newValues);
        }
    });
}

// The database is written first, so a refusal raises before the base class gets the row. The
// resolver works on a copy, with nulls as old values; the copy then goes back into the row, which
// keeps whatever the write changed in it.
Row *TFDQuery::writeInsert(RowPtr row, const Row *before) {
    if (!m_cachedUpdates) {
        std::vector<Value> values = row->valueList();
        writeLive(UpdateKind::Insert, std::vector<Value>(values.size()), values);
        row->values.assign(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    }
    return TDataSet::writeInsert(std::move(row), before);
}

// The row must still hold its old values while the resolver writes, so the new ones go to the base
// class only afterwards.
void TFDQuery::writeModify(Row *row, std::vector<Value> values) {
    if (!m_cachedUpdates)
        writeLive(UpdateKind::Modify, row->valueList(), values);
    TDataSet::writeModify(row, std::move(values));
}

void TFDQuery::writeDelete(Row *row) {
    if (!m_cachedUpdates) {
        std::vector<Value> values = row->valueList();
        writeLive(UpdateKind::Delete, row->valueList(), values);
    }
    TDataSet::writeDelete(row);
}

// The change count is read after CheckBrowseMode, since ending a pending edit can add to the log.
// Failures are reported after applyLog has returned, and their number is the result whether or not
// a handler is set.
int TFDQuery::ApplyUpdates(int maxErrors) {
    checkActive();
    CheckBrowseMode();
    if (!store() || store()->changeCount() == 0)
        return 0;
    UpdateResolver resolver(connection(), *this, updateTable(), m_updateMode, m_keyFields);
    ApplyResult result = resolver.applyLog(maxErrors);
    for (ApplyFailure &f : result.failures) {
        if (!OnUpdateError)
            continue;
        try {
            // Rethrowing recovers the stored exception's type: an Error reaches the handler as it
            // is, another std::exception is wrapped in one.
            std::rethrow_exception(f.error);
        } catch (const Error &e) {
            withRow(f.row, [&] { OnUpdateError(*this, e, f.kind); });
        } catch (const std::exception &e) {
            const Error wrapped(QString::fromUtf8(e.what()));
            withRow(f.row, [&] { OnUpdateError(*this, wrapped, f.kind); });
        }
    }
    notify(DataEvent::DataSetChanged);
    return int(result.failures.size());
}

void TFDQuery::CommitUpdates() {
    if (store())
        store()->mergeChangeLog();
}

// Cancel comes first, so that an edit in progress is dealt with before the log beneath it is
// undone.
void TFDQuery::CancelUpdates() {
    if (!store())
        return;
    Cancel();
    store()->cancelUpdates();
    notify(DataEvent::DataSetChanged);
}

} // namespace vesko::data
