#pragma once

#include "platform/db/Attachment.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace vesko::test {

// Points FIREBIRD_LOCK at a folder of this test process, once, before the first Firebird call: the
// embedded engine keeps its lock tables there, and a test must never share them with another run.
// TestDatabase calls it; a test that attaches without one calls it first.
void useOwnFirebirdLock();

// The root of the SQL scripts (the source tree's db/ folder).
QString dbScriptsDir();

// The demonstration rows of one folder under db/demo/ ("accounting", "pcasp"), its scripts joined in
// file-name order, as ./run.sh loads them.
QString demoScripts(const QString &folder);
// The demo builder's scripts of a year that has movements of its own (db/demo/accounting_<year>):
// the demo's registrations (accounting scripts numbered below 50), that year's movements, then the
// closing scripts (99 on), joined in that order.
QString demoScriptsOfYear(int year);

// A fresh embedded database for one test, built from the scripts under db/ plus the test's seed.
//
//     vesko::test::TestDatabase db(vesko::test::TestDatabase::Accounting,
//                                  "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');");
//     db::Transaction tr(db.attachment());
//
// The schema is built once per content of the scripts into a template file under the system's
// temporary folder (several test processes at once are safe: each builds under a name of its own
// and renames it into place), and every test gets a copy of that file, so a database costs a file
// copy, an attachment and the seed.
class TestDatabase {
public:
    enum Schema {
        // db/schema and db/startup_patch: the accounting database as the suite keeps it.
        Accounting,
        // db/schema only: an old database still lacking the columns the start-up patch adds.
        AccountingBeforePatch,
        // db/pcasp: the PCASP reference database.
        Pcasp,
        // No tables at all.
        Empty,
    };

    struct Options {
        Schema schema = Accounting;
        QString seedSql;  // script text run after the schema (SET TERM and comments allowed)
        QString seedFile; // a script file run after seedSql
        // Where the file goes; empty: "QUVA2025.FDB" ("TCE_PCASP.FDB" for Pcasp) in a temporary
        // folder of this object. A given path's folder must exist and is left in place.
        QString path;
        db::Charset charset = db::Charset::Win1252;
        // A database file to start from in place of the schema's template (a test's own base,
        // built once and copied for each case); the seed runs over it as over a template.
        QString copyOf;
    };

    explicit TestDatabase(Schema schema = Accounting, const QString &seedSql = {});
    explicit TestDatabase(const Options &options);
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;
    ~TestDatabase();

    const QString &path() const { return m_path; }
    QString folder() const;
    // How to open the file (embedded, SYSDBA, the chosen character set).
    db::ConnectionSettings settings() const;
    // An attachment of the test's own, opened on first use and kept until detach() or the end.
    db::Attachment &attachment();
    void detach();

    // Runs more script text (committed).
    void run(const QString &sql);
    // The first column of the first row of a query, in a read-only transaction of its own; NULL when
    // the query returns no row.
    db::Value scalar(const QString &sql);
    // Every row of a query, each as its columns joined by "|" (NULL written as "<null>").
    QStringList rows(const QString &sql);

    // The template file for a schema, building it when missing.
    static QString templateFor(Schema schema);

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_path;
    db::Charset m_charset;
    std::unique_ptr<db::Attachment> m_attachment;
};

// The demonstration's accounting database of a year as the demo builder makes it: 2025 from its
// scripts, a year with movements of its own (db/demo/accounting_<year>) from those, any other the
// 2025 demonstration moved to the year (vesko::demo::moveDemonstration). `options` gives the file's
// place (its seed is the demonstration's); `moreSql` runs last. Returned detached.
std::unique_ptr<TestDatabase> demoDatabase(int year, TestDatabase::Options options = {}, const QString &moreSql = {});

} // namespace vesko::test
