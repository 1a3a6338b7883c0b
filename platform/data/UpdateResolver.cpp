/*
 * Sends the change log of a dataset to one table as INSERT, UPDATE and DELETE statements, then
 * marks the written rows as applied. The constructor works out the writable columns and the key;
 * applyLog walks the changed rows and calls write for each inside its own savepoint, so that a
 * refused row does not undo the others. What was written is collected first and merged into the
 * record store only after a commit, because after a rollback the changes must still be in the log.
 * Inside an explicit transaction of the connection, the merge waits until that transaction ends.
 */
#include "platform/data/UpdateResolver.h"

#include "platform/data/DatasetRefusal.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vesko::data {

namespace {

void runPlain(db::Transaction &t, const QString &sql) {
    db::Statement st(t, sql);
    st.execute();
}

// Runs fn inside a savepoint of the transaction: a failure undoes whatever fn did before raising
// (a statement that touched more rows than it should, a trigger's work), not only the failed
// statement itself.
void guarded(db::Transaction &t, const QString &name, const std::function<void()> &fn) {
    runPlain(t, QStringLiteral("SAVEPOINT ") + name);
    try {
        fn();
    } catch (...) {
        // Rolling back to a savepoint leaves it standing, so it is released too before the error
        // goes on. ONLY limits the release to this one; without it Firebird would also drop the
        // savepoints set after it.
        runPlain(t, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        runPlain(t, QStringLiteral("RELEASE SAVEPOINT ") + name + QStringLiteral(" ONLY"));
        throw;
    }
    runPlain(t, QStringLiteral("RELEASE SAVEPOINT ") + name + QStringLiteral(" ONLY"));
}

QString messageOf(const std::exception &e) {
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->message();
    return QString::fromUtf8(e.what());
}

// A row written by an apply, as it must be merged once its transaction commits.
struct Written {
    // The row is looked up again by serial when merging, since it may be gone from the store by
    // then.
    quint64 serial;
    // The row's edit count at the apply; another count at the merge means the row was edited in
    // between.
    quint64 editCount;
    UpdateKind kind;
    // For an insert these include the key values the database returned; for a delete they are the
    // old values.
    std::vector<Value> values;
    std::vector<int> keySlots;
};

void mergeWritten(RecordStore &store, const std::vector<Written> &written) {
    for (const Written &w : written) {
        Row *row = store.findBySerial(w.serial);
        if (!row)
            continue;
        if (w.kind == UpdateKind::Delete) {
            if (row->status == UpdateStatus::Deleted)
                store.markApplied(row);
            continue;
        }
        // Not edited since the apply: the row takes the written values, with any key the database
        // generated, and leaves the log.
        if (row->editCount == w.editCount && row->status != UpdateStatus::Deleted) {
            row->values.assign(w.values.begin(), w.values.end());
            store.markApplied(row);
            continue;
        }
        // Changed again after the apply: the database now holds what the apply wrote, so that is
        // the row's original from here on, and the newer change stays in the log.
        for (int slot : w.keySlots)
            row->values[size_t(slot)] = w.values[size_t(slot)];
        row->original = std::make_unique<RowValues>(w.values.begin(), w.values.end());
        // An inserted row that was edited again becomes Modified, so the next apply sends an
        // UPDATE and not a second INSERT. A row deleted meanwhile stays Deleted, and its DELETE is
        // still to be sent.
        if (row->status != UpdateStatus::Deleted)
            row->status = UpdateStatus::Modified;
        store.touch();
    }
}

UpdateKind kindOf(const Row &row) {
    switch (row.status) {
    case UpdateStatus::Inserted:
        return UpdateKind::Insert;
    case UpdateStatus::Deleted:
        return UpdateKind::Delete;
    default:
        return UpdateKind::Modify;
    }
}

} // namespace

// The database folds unquoted names to upper case, so only a name already in that plain form goes
// bare. Codigo is returned in double quotes to keep its case, and a quote inside a name is
// doubled.
QString sqlIdentifier(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Scans for the first FROM outside parentheses, so a subquery in the column list or EXTRACT(YEAR
// FROM D) is passed over: "select (select max(X) from B) from a" gives A. The result is empty when
// no such FROM exists or when a parenthesis follows it, as with a derived table.
QString firstTableOfSelect(const QString &sql) {
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const qsizetype lit = db::sqlLiteralLength(sql, i);
        if (lit > 0) {
            i += lit;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            --depth;
            ++i;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            // The word is read to its end before comparing, so that a column such as DATE_FROM is
            // not taken for the keyword.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (depth == 0 && word.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
                qsizetype k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                if (k < n && sql[k] == u'"') {
                    const qsizetype end = sql.indexOf(u'"', k + 1);
                    return end < 0 ? QString() : sql.mid(k + 1, end - k - 1);
                }
                qsizetype e = k;
                while (e < n && (sql[e].isLetterOrNumber() || sql[e] == u'_' || sql[e] == u'$'))
                    ++e;
                return sql.mid(k, e - k).toUpper();
            }
            i = j;
            continue;
        }
        ++i;
    }
    return {};
}

// The key comes from the first source that marks a column: the names in keyFields, or the InKey
// flags when keyFields is empty, and failing that the table's primary key. Raises when the table
// name is empty.
UpdateResolver::UpdateResolver(TFDConnection &connection, TDataSet &dataSet, const QString &table,
                               UpdateMode mode, const QString &keyFields)
    : m_connection(connection), m_dataSet(dataSet), m_table(table), m_mode(mode) {
    if (m_table.isEmpty())
        throw DatasetError(QStringLiteral("%1: Unable to resolve the table to update").arg(dataSet.Name()));
    const QStringList overrideKeys = splitFieldNames(keyFields);
    const FieldDefList &defs = dataSet.store()->defs();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField *f = dataSet.Fields(i);
        const int slot = dataSet.columnOf(*f);
        // Fields without a column in the record store, and computed columns below, have nothing to
        // write and take no part in any statement.
        if (slot < 0)
            continue;
        const FieldDef &def = defs[slot];
        if (def.computed)
            continue;
        const ProviderFlags flags = f->providerFlags();
        Column c;
        c.field = f;
        c.slot = slot;
        c.name = sqlIdentifier(def.originColumn.isEmpty() ? f->FieldName().toUpper() : def.originColumn);
        c.inUpdate =
            flags.testFlag(ProviderFlag::InUpdate) && !flags.testFlag(ProviderFlag::Hidden) && !f->ReadOnly();
        // Blobs are kept out of the comparison with old values; a key column is compared whatever
        // its InWhere flag says.
        c.inWhere = flags.testFlag(ProviderFlag::InWhere) && !isBlobType(f->DataType());
        c.key = overrideKeys.isEmpty() ? flags.testFlag(ProviderFlag::InKey)
                                       : overrideKeys.contains(f->FieldName(), Qt::CaseInsensitive);
        m_columns.push_back(c);
    }
    const bool anyKey =
        std::any_of(m_columns.begin(), m_columns.end(), [](const Column &c) { return c.key; });
    // Also reached when keyFields names no column of this dataset. The quotes that sqlIdentifier
    // added are taken off again before comparing with the primary key's names.
    if (!anyKey) {
        const QStringList pk =
            connection.primaryKeyColumns(m_table.startsWith(u'"') ? m_table : m_table.toUpper());
        for (Column &c : m_columns) {
            const QString bare = c.name.startsWith(u'"') ? c.name.mid(1, c.name.size() - 2) : c.name;
            c.key = pk.contains(bare, Qt::CaseInsensitive);
        }
    }
}

// Builds the condition that finds the row by its old values and appends their binds. WhereAll also
// fails to match when another user changed any compared column; WhereChanged notices only changes
// to the columns being written; WhereKeyOnly overwrites whatever is there.
QString UpdateResolver::whereClause(const std::vector<Value> &oldValues, const std::vector<Value> &newValues,
                                    std::vector<std::pair<QString, Value>> &binds) const {
    QStringList parts;
    for (const Column &c : m_columns) {
        const bool changed = !(oldValues[size_t(c.slot)] == newValues[size_t(c.slot)]);
        bool use = false;
        switch (m_mode) {
        case UpdateMode::WhereAll:
            use = c.inWhere || c.key;
            break;
        case UpdateMode::WhereChanged:
            use = c.key || (c.inWhere && changed);
            break;
        case UpdateMode::WhereKeyOnly:
            use = c.key;
            break;
        }
        if (!use)
            continue;
        const Value &old = oldValues[size_t(c.slot)];
        // In SQL, "= NULL" is not true for any row, so a null needs its own form and takes no
        // bind.
        if (old.isNull()) {
            parts << c.name + QStringLiteral(" IS NULL");
        } else {
            // The number continues from the binds already present, so the SET part must be
            // complete before this runs: two changed columns and a key give SET A = :N0, B = :N1
            // WHERE ID = :W2.
            const QString p = QStringLiteral("W%1").arg(binds.size());
            parts << c.name + QStringLiteral(" = :") + p;
            binds.emplace_back(p, old);
        }
    }
    if (parts.isEmpty())
        throw DatasetError(QStringLiteral("Unable to find record. No key specified"));
    return parts.join(QStringLiteral(" AND "));
}

// Always raises; it only decides which refusal. The row is sought again by its key alone: if it is
// still there, another compared column must have differed and the record was changed, otherwise it
// was deleted. Without key columns the two cannot be told apart, and "changed" is reported.
void UpdateResolver::raiseNoRow(db::Transaction &transaction, const std::vector<Value> &oldValues) const {
    QStringList parts;
    std::vector<std::pair<QString, Value>> binds;
    for (const Column &c : m_columns) {
        if (!c.key)
            continue;
        const Value &old = oldValues[size_t(c.slot)];
        if (old.isNull()) {
            parts << c.name + QStringLiteral(" IS NULL");
        } else {
            const QString p = QStringLiteral("K%1").arg(binds.size());
            parts << c.name + QStringLiteral(" = :") + p;
            binds.emplace_back(p, old);
        }
    }
    if (parts.isEmpty())
        throw DatasetRefusal(msg::recordChanged(), DatasetRefusal::Condition::RecordChanged, {m_table});
    db::Statement st(transaction, QStringLiteral("SELECT COUNT(*) FROM ") + m_table +
                                      QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")));
    for (const auto &[name, v] : binds)
        st.bind(name, toDb(v));
    st.execute();
    const bool exists = st.fetch() && st.value(0).toInt64() > 0;
    st.close();
    if (exists)
        throw DatasetRefusal(msg::recordChanged(), DatasetRefusal::Condition::RecordChanged, {m_table});
    throw DatasetRefusal(msg::recordDeleted(), DatasetRefusal::Condition::RecordDeleted, {m_table});
}

// Writes one row and raises unless the outcome is as expected. It relies on the caller's savepoint
// to undo a statement that reached too many rows. On an insert, newValues receives the key as the
// database stored it.
void UpdateResolver::write(db::Transaction &transaction, UpdateKind kind, const std::vector<Value> &oldValues,
                           std::vector<Value> &newValues) {
    std::vector<std::pair<QString, Value>> binds;
    QString sql;
    std::vector<const Column *> returning;
    switch (kind) {
    case UpdateKind::Insert: {
        QStringList names, marks;
        for (const Column &c : m_columns) {
            if (c.key)
                returning.push_back(&c);
            // A null is left out of the insert, not sent as NULL, so that a column default can
            // apply. With no column left, the statement becomes DEFAULT VALUES.
            if (!c.inUpdate || newValues[size_t(c.slot)].isNull())
                continue;
            const QString p = QStringLiteral("N%1").arg(binds.size());
            names << c.name;
            marks << u':' + p;
            binds.emplace_back(p, newValues[size_t(c.slot)]);
        }
        sql = QStringLiteral("INSERT INTO ") + m_table +
              (names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                               : QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                     QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')');
        if (!returning.empty()) {
            QStringList r;
            for (const Column *c : returning)
                r << c->name;
            sql += QStringLiteral(" RETURNING ") + r.join(QStringLiteral(", "));
        }
        break;
    }
    case UpdateKind::Modify: {
        QStringList sets;
        for (const Column &c : m_columns) {
            if (!c.inUpdate || oldValues[size_t(c.slot)] == newValues[size_t(c.slot)])
                continue;
            const QString p = QStringLiteral("N%1").arg(binds.size());
            sets << c.name + QStringLiteral(" = :") + p;
            binds.emplace_back(p, newValues[size_t(c.slot)]);
        }
        // No statement is sent, so the row's existence is not checked either; applyLog still
        // counts the row as written.
        if (sets.isEmpty())
            return; // nothing the table holds has changed
        sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
              sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
              whereClause(oldValues, newValues, binds);
        break;
    }
    case UpdateKind::Delete:
        // Old values are passed on both sides, so no column counts as changed and WhereChanged
        // narrows a delete to the key.
        sql = QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") +
              whereClause(oldValues, oldValues, binds);
        break;
    }

    db::Statement st(transaction, sql);
    for (const auto &[name, v] : binds)
        st.bind(name, toDb(v));
    st.execute();
    if (kind == UpdateKind::Insert) {
        if (!returning.empty() && st.fetch()) {
            // The fetched value goes through the field's own conversion, so that the store holds
            // the same kind of value as after an assignment.
            for (size_t i = 0; i < returning.size(); ++i)
                newValues[size_t(returning[i]->slot)] =
                    returning[i]->field->convert(fromDb(st.value(int(i))));
        }
        st.close();
        return;
    }
    const qint64 affected = st.rowsAffected();
    st.close();
    if (affected == 0)
        raiseNoRow(transaction, oldValues);
    // Several rows are accepted only for an update with m_severalRowsPerKey set, never for a
    // delete. The exception makes guarded roll back all the rows that were reached.
    if (affected > 1 && !(m_severalRowsPerKey && kind == UpdateKind::Modify))
        throw DatasetRefusal(
            QStringLiteral("A gravação alcançou %1 registros da tabela %2 em vez de um: a chave do "
                           "registro não é única")
                .arg(affected)
                .arg(m_table),
            DatasetRefusal::Condition::SeveralRecords, {m_table, QString::number(affected)});
}

// Applies the changed rows in the order the store lists them. A negative maxErrors never stops; 0
// stops at the first failure, 2 at the third. Stopping undoes the whole apply, while fewer
// failures let the successful rows through and leave the failed ones in the log.
ApplyResult UpdateResolver::applyLog(int maxErrors) {
    ApplyResult result;
    const std::shared_ptr<RecordStore> store = m_dataSet.store();
    const std::vector<Row *> rows = store->changedRows();
    if (rows.empty())
        return result;

    std::vector<int> keySlots;
    for (const Column &c : m_columns) {
        if (c.key)
            keySlots.push_back(c.slot);
    }

    // In an explicit transaction only a savepoint is set, so that a stopped apply can be undone
    // without touching the caller's earlier work; otherwise the apply has a transaction of its own
    // and ends it here.
    db::Transaction *outer = m_connection.explicitTransaction();
    std::unique_ptr<db::Transaction> own;
    db::Transaction *t = outer;
    if (!outer) {
        own = std::make_unique<db::Transaction>(m_connection.attachment(), db::Transaction::Mode::ReadWrite);
        t = own.get();
    } else {
        runPlain(*t, QStringLiteral("SAVEPOINT VESKO_APPLY"));
    }

    std::vector<Written> written;
    bool stopped = false;
    for (Row *row : rows) {
        const UpdateKind kind = kindOf(*row);
        const std::vector<Value> old = row->oldValueList();
        std::vector<Value> values = kind == UpdateKind::Delete ? old : row->valueList();
        try {
            guarded(*t, QStringLiteral("VESKO_LINHA"), [&] { write(*t, kind, old, values); });
            row->updateError.clear();
            // The edit count is noted now, so that mergeWritten can recognise a later edit.
            written.push_back({row->serial, row->editCount, kind, std::move(values), keySlots});
        } catch (const AbortError &) {
            // An AbortError is not recorded as a row's failure: it ends the apply at once, and
            // nothing gets merged.
            throw;
        } catch (const std::exception &e) {
            ApplyFailure f;
            f.row = row;
            f.kind = kind;
            f.error = std::current_exception();
            f.message = messageOf(e);
            row->updateError = f.message;
            result.failures.push_back(std::move(f));
            if (maxErrors >= 0 && int(result.failures.size()) > maxErrors) {
                stopped = true;
                break;
            }
        }
    }

    if (stopped) {
        if (own)
            own->rollback();
        else
            runPlain(*t, QStringLiteral("ROLLBACK TO SAVEPOINT VESKO_APPLY"));
        // The collected rows are dropped unmerged, so those that had succeeded stay in the log
        // too.
        result.rolledBack = true;
        return result;
    }
    if (own) {
        own->commit();
        // Merging comes after the commit: if that raises, the rows are still pending.
        mergeWritten(*store, written);
    } else {
        runPlain(*t, QStringLiteral("RELEASE SAVEPOINT VESKO_APPLY ONLY"));
        // The transaction may outlive the dataset's store, so the callback does not keep the store
        // alive and does nothing once it is gone. After a rollback it merges nothing, and the
        // changes can be applied again.
        std::weak_ptr<RecordStore> weak = store;
        m_connection.whenTransactionEnds([weak, written = std::move(written)](bool committed) {
            if (const auto s = weak.lock(); s && committed)
                mergeWritten(*s, written);
        });
    }
    return result;
}

} // namespace vesko::data
