#include "platform/db/SchemaBuilder.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vesko::db {

namespace {

QString firstWords(const QString &text, int count) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]+"));
    QStringList words;
    auto it = word.globalMatch(text);
    while (it.hasNext() && words.size() < count)
        words << it.next().captured().toUpper();
    return words.join(u' ');
}

bool isClientCommand(const QString &head) {
    static const QStringList ignored = {
        QStringLiteral("SET NAMES"), QStringLiteral("SET SQL"),     QStringLiteral("SET AUTODDL"),
        QStringLiteral("SET ECHO"),  QStringLiteral("SET BAIL"),    QStringLiteral("SET WARNINGS"),
        QStringLiteral("SET LIST"),  QStringLiteral("SET HEADING"), QStringLiteral("SET COUNT"),
        QStringLiteral("SET STATS"), QStringLiteral("SET PLAN"),    QStringLiteral("SET BLOBDISPLAY"),
        QStringLiteral("SET TIME"),
    };
    for (const QString &c : ignored)
        if (head.startsWith(c))
            return true;
    return false;
}

bool isDdl(const QString &head) {
    static const QStringList ddl = {QStringLiteral("CREATE"),        QStringLiteral("ALTER"),
                                    QStringLiteral("RECREATE"),      QStringLiteral("DROP"),
                                    QStringLiteral("DECLARE"),       QStringLiteral("COMMENT"),
                                    QStringLiteral("GRANT"),         QStringLiteral("REVOKE"),
                                    QStringLiteral("SET GENERATOR"), QStringLiteral("SET STATISTICS")};
    for (const QString &c : ddl)
        if (head == c || head.startsWith(c + u' '))
            return true;
    return false;
}

} // namespace

SchemaBuilder::SchemaBuilder(Attachment &attachment) : m_attachment(attachment) {}

SchemaBuilder::~SchemaBuilder() = default; // an uncommitted transaction rolls back

void SchemaBuilder::commit() {
    if (m_transaction && m_transaction->isActive())
        m_transaction->commit();
    m_transaction.reset();
    m_kind = Kind::None;
}

void SchemaBuilder::runScript(const QString &script, const QString &origin) {
    for (const ScriptStatement &st : splitScript(script)) {
        const QString head = firstWords(st.text, 2);
        if (head == u"COMMIT" || head == u"COMMIT WORK") {
            commit();
            continue;
        }
        if (isClientCommand(head))
            continue;
        if (head.startsWith(u"CREATE DATABASE") || head.startsWith(u"CONNECT"))
            throw Error(QStringLiteral("%1, linha %2: o script não pode criar nem abrir bancos de dados")
                            .arg(origin)
                            .arg(st.line));
        const Kind kind = isDdl(head) ? Kind::Ddl : Kind::Dml;
        if (m_transaction && kind != m_kind)
            commit();
        if (!m_transaction)
            m_transaction = std::make_unique<Transaction>(m_attachment, Transaction::Mode::ReadWrite);
        m_kind = kind;
        try {
            Statement statement(*m_transaction, st.text);
            statement.execute();
            while (statement.hasCursor() && statement.fetch()) {
            }
        } catch (const DatabaseError &e) {
            m_transaction.reset();
            m_kind = Kind::None;
            throw DatabaseError(QStringLiteral("%1, linha %2: %3").arg(origin).arg(st.line).arg(e.message()),
                                e.iscCodes(), e.sqlCode(), e.sqlState());
        }
        ++m_count;
    }
    try {
        commit(); // deferred DDL work fails here, not at the statement
    } catch (const DatabaseError &e) {
        m_transaction.reset();
        m_kind = Kind::None;
        throw DatabaseError(QStringLiteral("%1: %2").arg(origin, e.message()), e.iscCodes(), e.sqlCode(),
                            e.sqlState());
    }
}

void SchemaBuilder::runFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o script %1: %2").arg(path, file.errorString()));
    runScript(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

QStringList SchemaBuilder::scriptFiles(const QString &folder) {
    QDir dir(folder);
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void SchemaBuilder::runFolder(const QString &folder) {
    if (!QDir(folder).exists())
        throw Error(QStringLiteral("Pasta de scripts não encontrada: %1").arg(folder));
    for (const QString &file : scriptFiles(folder))
        runFile(file);
}

} // namespace vesko::db
