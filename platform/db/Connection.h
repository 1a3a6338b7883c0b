#pragma once

#include "platform/db/Attachment.h"
#include "platform/db/Value.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace vesko::db {

class Transaction;

// The parameters of a connection as the program writes them: "Name=Value" pairs, names compared
// without regard to case, in the order they were first set. The names the program uses are those of
// the original's connections: Database, User_Name, Password, RoleName, CharacterSet,
// ServerCharSet, SQLDialect, Server, Port, Protocol, DriverID, DriverName, UseUnicode.
class ConnectionParams {
public:
    QString value(const QString &name) const; // empty when absent
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    void setValue(const QString &name, const QString &value);
    void remove(const QString &name);
    void clear() { m_pairs.clear(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    // "Name=Value" lines in order.
    QStringList toStringList() const;
    // Replaces every parameter by the "Name=Value" lines (a line without "=" is a name with an
    // empty value).
    void assign(const QStringList &lines);

    QString database() const { return value(QStringLiteral("Database")); }
    QString userName() const { return value(QStringLiteral("User_Name")); }
    QString password() const { return value(QStringLiteral("Password")); }
    QString server() const { return value(QStringLiteral("Server")); }
    QString port() const { return value(QStringLiteral("Port")); }

private:
    qsizetype indexOf(const QString &name) const;
    QList<QPair<QString, QString>> m_pairs;
};

// A named connection that opens from its parameters, with the before- and after-connect events the
// program's data modules hook: a before-connect handler may rewrite the parameters; an exception in
// either handler reaches whoever opened the connection (after-connect leaves it open).
//
// Statements run through execute() use the connection's own transaction when one was started with
// startTransaction(); otherwise each runs in a transaction of its own that is committed at once (the
// original's automatic commit). Closing the connection rolls back a transaction still open.
//
// The attachment string is the Database parameter itself, unless Protocol is "TCPIP" (or absent)
// and Server is set: then it is Server, "/" Port when a port is given, ":" and the Database. A plain
// path opens in this process (embedded engine).
class Connection {
public:
    using Event = std::function<void(Connection &)>;
    using Bindings = QList<QPair<QString, Value>>;

    explicit Connection(QString name = {});
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    virtual ~Connection();

    const QString &name() const { return m_name; }
    ConnectionParams &params() { return m_params; }
    const ConnectionParams &params() const { return m_params; }
    // A free mark for the owner's handlers (the original's Tag).
    int tag = 0;

    void setBeforeConnect(Event handler) { m_beforeConnect = std::move(handler); }
    void setAfterConnect(Event handler) { m_afterConnect = std::move(handler); }

    // Runs the before-connect handler, attaches, then runs the after-connect handler. Does nothing
    // when already open. A failure to attach raises the server's DatabaseError.
    void open();
    void close();
    bool isConnected() const { return m_attachment != nullptr; }
    // Raises vesko::Error when the connection is closed.
    Attachment &attachment();

    // What open() attaches with, from the parameters as they stand now.
    ConnectionSettings settings() const;
    static QString attachmentString(const ConnectionParams &params);

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // The connection's open transaction, or null.
    Transaction *transaction() const { return m_transaction.get(); }

    // Prepares and runs one statement with ":NAME" parameters bound from `bindings`; returns the rows
    // it changed. Raises vesko::Error when the connection is closed.
    std::int64_t execute(const QString &sql, const Bindings &bindings = {});

private:
    QString m_name;
    ConnectionParams m_params;
    Event m_beforeConnect;
    Event m_afterConnect;
    std::unique_ptr<Attachment> m_attachment;
    std::unique_ptr<Transaction> m_transaction;
};

} // namespace vesko::db
