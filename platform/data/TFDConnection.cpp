/*
 * Holds one database attachment with at most one explicit transaction, and runs statements in that
 * transaction or in a short one of their own. The attachment is made on first use through
 * attachment(), so callers need no Open beforehand. Code that must know how the explicit
 * transaction ended registers a callback, which hears true after a commit and false after a
 * rollback or a cut attachment. The free functions at the end convert values between the dataset
 * and database layers and bind them to statements.
 */
#include "platform/data/TFDConnection.h"

#include "platform/data/DataErrors.h"

namespace vesko::data {

TFDConnection::TFDConnection(const QString &name) : m_name(name) {}

TFDConnection::~TFDConnection() {
    // A destructor must not raise: an explicit transaction still open is committed as Close would,
    // and a failure there leaves the transaction to the server's rollback of a lost connection.
    try {
        Close();
    } catch (const std::exception &) {
    }
}

void TFDConnection::Open() {
    if (Connected())
        return;
    // An attachment object can still be held while Connected() is false; it and its transaction go
    // before a new one is made.
    dropCut();
    if (BeforeConnect)
        BeforeConnect(*this);
    m_attachment = std::make_unique<db::Attachment>(db::Attachment::attach(m_settings));
    if (AfterConnect)
        AfterConnect(*this);
}

void TFDConnection::Close() {
    if (!Connected()) {
        dropCut();
        return;
    }
    if (BeforeDisconnect)
        BeforeDisconnect(*this);
    // Open work is committed here, not rolled back. If Commit raises, the steps below do not run
    // and the attachment stays.
    if (InTransaction())
        Commit();
    m_transaction.reset();
    // The cached key columns belong to the database being left; after the next Open they are read
    // afresh.
    m_keys.clear();
    m_attachment->detach();
    m_attachment.reset();
    if (AfterDisconnect)
        AfterDisconnect(*this);
}

// The attachment cut on the client's side goes: its explicit transaction never reached the server,
// which undoes it, so what waited for its end hears of a rollback. Its detach fails at once.
void TFDConnection::dropCut() {
    if (!m_attachment)
        return;
    // The transaction goes before the attachment it was started on.
    if (m_transaction)
        finishTransaction(false);
    m_attachment.reset();
}

db::Attachment &TFDConnection::attachment() {
    Open();
    return *m_attachment;
}

void TFDConnection::StartTransaction() {
    if (InTransaction())
        throw DatasetError(QStringLiteral("%1: A transaction is already active").arg(m_name));
    // Going through attachment() means that starting a transaction on a closed connection opens it
    // first.
    m_transaction = std::make_unique<db::Transaction>(attachment(), db::Transaction::Mode::ReadWrite);
}

void TFDConnection::finishTransaction(bool committed) {
    // The transaction is released before the callbacks run, and the list is swapped out so that a
    // callback may register another one without disturbing the loop; the new one waits for the
    // next end.
    m_transaction.reset();
    std::vector<std::function<void(bool)>> pending;
    pending.swap(m_onEnd);
    for (const auto &fn : pending)
        fn(committed);
}

void TFDConnection::Commit() {
    if (!InTransaction())
        return;
    // If this raises, finishTransaction is not reached, so the transaction object and the waiting
    // callbacks stay in place.
    m_transaction->commit();
    finishTransaction(true);
}

void TFDConnection::Rollback() {
    if (!InTransaction())
        return;
    m_transaction->rollback();
    finishTransaction(false);
}

// Each callback runs once, at the next end of an explicit transaction; the short transactions made
// by run() do not trigger it.
void TFDConnection::whenTransactionEnds(std::function<void(bool)> fn) {
    m_onEnd.push_back(std::move(fn));
}

// Inside an explicit transaction fn joins it: mode is ignored and nothing is committed here, so
// the work stands or falls with the later Commit or Rollback. Otherwise fn gets a transaction of
// its own, committed as soon as it returns.
void TFDConnection::run(db::Transaction::Mode mode, const std::function<void(db::Transaction &)> &fn) {
    if (db::Transaction *t = explicitTransaction()) {
        fn(*t);
        return;
    }
    db::Transaction own(attachment(), mode);
    fn(own); // an exception leaves `own` to roll back in its destructor
    own.commit();
}

qint64 TFDConnection::ExecSQL(const QString &sql, const TParams &params) {
    qint64 affected = 0;
    run(db::Transaction::Mode::ReadWrite, [&](db::Transaction &t) {
        db::Statement st(t, sql);
        bindParams(st, params);
        st.execute();
        affected = st.rowsAffected();
        st.close();
    });
    return affected;
}

QStringList TFDConnection::primaryKeyColumns(const QString &table) {
    const QString key = table.toUpper();
    const auto it = m_keys.constFind(key);
    if (it != m_keys.constEnd())
        return *it;
    QStringList columns;
    run(db::Transaction::Mode::ReadOnly, [&](db::Transaction &t) {
        db::Statement st(
            t, QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                              "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                              "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = :TABELA "
                              "ORDER BY S.RDB$FIELD_POSITION"));
        st.bind(QStringLiteral("TABELA"), db::Value(table));
        st.execute();
        while (st.fetch())
            columns << st.value(0).toString();
    });
    // An empty list is cached too, so a table found without a primary key is not asked about again
    // until Close clears the cache.
    m_keys.insert(key, columns);
    return columns;
}

// Gives no value when no row matches or the stored length is null. Both names are upper-cased, so
// a column created under a quoted lower-case name is not found.
std::optional<int> TFDConnection::textColumnLength(const QString &table, const QString &column) {
    std::optional<int> length;
    run(db::Transaction::Mode::ReadOnly, [&](db::Transaction &t) {
        db::Statement st(t, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                           "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :COLUNA "
                                           "AND F.RDB$FIELD_TYPE IN (14, 37)"));
        st.bind(QStringLiteral("TABELA"), db::Value(table.toUpper()));
        st.bind(QStringLiteral("COLUNA"), db::Value(column.toUpper()));
        st.execute();
        if (st.fetch() && !st.value(0).isNull())
            length = int(st.value(0).toInt64());
    });
    return length;
}

// Walks the statement's parameters rather than the list given: extra entries in params are
// ignored, and a parameter without a match is left unbound.
void bindParams(db::Statement &statement, const TParams &params) {
    const QStringList &names = statement.parameterNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        if (const TParam *p = params.FindParam(names[i]))
            statement.bind(i, toDb(p->value()));
    }
}

Value fromDb(const db::Value &v) {
    switch (v.type()) {
    case db::Value::Type::Null:
        return {};
    case db::Value::Type::Int:
        return Value(qint64(v.toInt64()));
    case db::Value::Type::Currency:
        return Value(v.toCurrency());
    case db::Value::Type::Double:
        return Value(v.toDouble());
    case db::Value::Type::Text:
        return Value(v.toString());
    case db::Value::Type::Date:
        return Value(v.toDate());
    case db::Value::Type::Time:
        return Value(v.toTime());
    case db::Value::Type::Timestamp:
        return Value(v.toDateTime());
    case db::Value::Type::Bytes:
        return Value(v.toBytes());
    case db::Value::Type::Bool:
        return Value(v.toBool());
    }
    // A type not handled above reads as null.
    return {};
}

// The counterpart of fromDb. Currency keeps its own case, so an amount is not sent as a Double.
db::Value toDb(const Value &v) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Bool:
        return db::Value(v.boolValue());
    case Value::Kind::Int:
        return db::Value(std::int64_t(v.intValue()));
    case Value::Kind::Double:
        return db::Value(v.doubleValue());
    case Value::Kind::Currency:
        return db::Value(v.currencyValue());
    case Value::Kind::Text:
        return db::Value(v.textValue());
    case Value::Kind::Bytes:
        return db::Value(v.bytesValue());
    case Value::Kind::Date:
        return db::Value(v.dateValue());
    case Value::Kind::Time:
        return db::Value(v.timeValue());
    case Value::Kind::DateTime:
        return db::Value(v.dateTimeValue());
    }
    return {};
}

} // namespace vesko::data
