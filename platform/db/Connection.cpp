#include "platform/db/Connection.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

namespace vesko::db {

qsizetype ConnectionParams::indexOf(const QString &name) const {
    const QString key = name.trimmed();
    for (qsizetype i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ConnectionParams::value(const QString &name) const {
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : m_pairs[i].second;
}

void ConnectionParams::setValue(const QString &name, const QString &value) {
    const qsizetype i = indexOf(name);
    if (i < 0)
        m_pairs.append({name.trimmed(), value});
    else
        m_pairs[i].second = value;
}

void ConnectionParams::remove(const QString &name) {
    const qsizetype i = indexOf(name);
    if (i >= 0)
        m_pairs.removeAt(i);
}

QStringList ConnectionParams::toStringList() const {
    QStringList lines;
    for (const auto &[name, value] : m_pairs)
        lines << name + u'=' + value;
    return lines;
}

void ConnectionParams::assign(const QStringList &lines) {
    m_pairs.clear();
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            setValue(line, QString());
        else
            setValue(line.left(eq), line.mid(eq + 1));
    }
}

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection() {
    close();
}

QString Connection::attachmentString(const ConnectionParams &params) {
    const QString database = params.database().trimmed();
    const QString server = params.server().trimmed();
    const QString protocol = params.value(QStringLiteral("Protocol")).trimmed();
    const bool remote =
        !server.isEmpty() && (protocol.isEmpty() || protocol.compare(u"TCPIP", Qt::CaseInsensitive) == 0);
    if (!remote)
        return database;
    const QString port = params.port().trimmed();
    return server + (port.isEmpty() ? QString() : u'/' + port) + u':' + database;
}

ConnectionSettings Connection::settings() const {
    ConnectionSettings s;
    s.database = attachmentString(m_params);
    s.user = m_params.userName();
    s.password = m_params.password();
    s.role = m_params.value(QStringLiteral("RoleName"));
    const QString charset = m_params.value(QStringLiteral("CharacterSet")).trimmed().toUpper();
    if (charset == u"UTF8")
        s.charset = Charset::Utf8;
    else if (charset == u"NONE")
        s.charset = Charset::None;
    else
        s.charset = Charset::Win1252;
    return s;
}

void Connection::open() {
    if (isConnected())
        return;
    if (m_beforeConnect)
        m_beforeConnect(*this);
    m_attachment = std::make_unique<Attachment>(Attachment::attach(settings()));
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Connection::close() {
    if (m_transaction) {
        try {
            if (m_transaction->isActive())
                m_transaction->rollback();
        } catch (const Error &) {
            // the server may be gone; the transaction dies with the attachment anyway
        }
        m_transaction.reset();
    }
    m_attachment.reset();
}

Attachment &Connection::attachment() {
    if (!m_attachment)
        throw Error(QStringLiteral("%1: a conexão está fechada").arg(m_name));
    return *m_attachment;
}

void Connection::startTransaction() {
    if (inTransaction())
        return;
    m_transaction = std::make_unique<Transaction>(attachment(), Transaction::Mode::ReadWrite);
}

void Connection::commit() {
    if (!m_transaction)
        return;
    m_transaction->commit();
    m_transaction.reset();
}

void Connection::rollback() {
    if (!m_transaction)
        return;
    std::unique_ptr<Transaction> transaction = std::move(m_transaction);
    if (transaction->isActive())
        transaction->rollback();
}

bool Connection::inTransaction() const {
    return m_transaction && m_transaction->isActive();
}

std::int64_t Connection::execute(const QString &sql, const Bindings &bindings) {
    Attachment &a = attachment();
    auto run = [&](Transaction &tr) {
        Statement statement(tr, sql);
        for (const auto &[name, value] : bindings)
            statement.bind(name, value);
        statement.execute();
        while (statement.hasCursor() && statement.fetch()) {
        }
        return statement.rowsAffected();
    };
    if (inTransaction())
        return run(*m_transaction);
    Transaction own(a, Transaction::Mode::ReadWrite);
    const std::int64_t rows = run(own);
    own.commit();
    return rows;
}

} // namespace vesko::db
