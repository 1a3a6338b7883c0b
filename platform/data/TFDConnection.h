#pragma once

#include "platform/data/TParams.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace vesko::data {

// A database connection as the program's data modules use it: connection parameters, Open/Close,
// one explicit transaction at a time, and statements run outside datasets.
//
// Transactions: while an explicit transaction is open (StartTransaction), every dataset and statement
// on the connection works in it, and only Commit or Rollback ends it. Otherwise each piece of work
// gets a transaction of its own that ends with it: reads in a read-only one, writes in a read-write
// one that is committed. Closing the connection commits an explicit transaction still open, so
// nothing written is lost on disconnect. Isolation is always read committed.
class TFDConnection {
public:
    using Event = std::function<void(TFDConnection &)>;

    explicit TFDConnection(const QString &name = {});
    ~TFDConnection();
    TFDConnection(const TFDConnection &) = delete;
    TFDConnection &operator=(const TFDConnection &) = delete;

    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    db::ConnectionSettings &Params() { return m_settings; }
    const db::ConnectionSettings &Params() const { return m_settings; }
    const QString &DatabaseName() const { return m_settings.database; }
    void setDatabaseName(const QString &database) { m_settings.database = database; }

    // A connection the program cut (a stop on a server that did not answer) is not connected: the
    // next operation opens it again, through BeforeConnect, as it opens a closed one.
    void Open();
    void Close();
    bool Connected() const { return m_attachment && m_attachment->isAttached() && !m_attachment->wasCut(); }
    void setConnected(bool on) { on ? Open() : Close(); }
    Event BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_transaction && m_transaction->isActive(); }

    // Runs one statement (DDL, DML, EXECUTE PROCEDURE) with bound parameters; answers the rows it
    // changed. Connects first when needed.
    qint64 ExecSQL(const QString &sql, const TParams &params = {});

    // --- for datasets -----------------------------------------------------------------------------
    // The attachment; raises when the connection cannot be opened.
    db::Attachment &attachment();
    // Runs fn in the explicit transaction, or in one of its own of the given mode that is committed
    // when fn returns and rolled back when it raises.
    void run(db::Transaction::Mode mode, const std::function<void(db::Transaction &)> &fn);
    // The explicit transaction, or null.
    db::Transaction *explicitTransaction() { return InTransaction() ? m_transaction.get() : nullptr; }
    // Work to finish when the explicit transaction ends: called with true on commit, false on
    // rollback (a change log keeps the rows written in it until they are committed).
    void whenTransactionEnds(std::function<void(bool committed)> fn);
    // The primary-key columns of a table as the database declares them (cached per connection).
    // Characters a CHAR or VARCHAR column holds, from the database's own description; nullopt for
    // an unknown column or one of another type. An edit bound to the column takes no more, so a
    // value the database would cut or refuse cannot be typed.
    std::optional<int> textColumnLength(const QString &table, const QString &column);
    QStringList primaryKeyColumns(const QString &table);

private:
    void finishTransaction(bool committed);
    void dropCut();

    QString m_name;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Attachment> m_attachment;
    std::unique_ptr<db::Transaction> m_transaction;
    std::vector<std::function<void(bool)>> m_onEnd;
    QHash<QString, QStringList> m_keys;
};

// Binds a statement's ":NAME" parameters from a parameter list; names the list lacks stay NULL.
void bindParams(db::Statement &statement, const TParams &params);

// Values between the database layer and the datasets.
Value fromDb(const db::Value &v);
db::Value toDb(const Value &v);

} // namespace vesko::data
