#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vesko::db {

class Attachment;
class Transaction;

// Runs SQL scripts (the schema under db/, seeds of tests, the demo data) on an attachment.
//
// Statements run in order. Consecutive DDL statements share one read-write transaction, consecutive
// DML statements another; the transaction is committed whenever the kind changes, at a COMMIT of
// the script and at the end, because Firebird only lets DML use a table, a sequence or a procedure
// once the DDL that made it is committed. isql client commands that mean nothing here (SET NAMES,
// SET SQL DIALECT, SET AUTODDL, ...) are skipped. A failing statement rolls back the open
// transaction and raises DatabaseError whose message starts with the script and line.
class SchemaBuilder {
public:
    explicit SchemaBuilder(Attachment &attachment);
    ~SchemaBuilder();

    // `origin` names the script in error messages (a file name).
    void runScript(const QString &script, const QString &origin = QStringLiteral("script"));
    // Reads a UTF-8 file.
    void runFile(const QString &path);
    // Every *.sql file of the folder, in file-name order.
    void runFolder(const QString &folder);
    // Commits what is pending; runScript/runFile/runFolder end with it.
    void commit();

    int statementsRun() const { return m_count; }

    // The *.sql files of a folder in the order runFolder() applies them.
    static QStringList scriptFiles(const QString &folder);

private:
    enum class Kind { None, Ddl, Dml };
    Attachment &m_attachment;
    std::unique_ptr<Transaction> m_transaction;
    Kind m_kind = Kind::None;
    int m_count = 0;
};

} // namespace vesko::db
