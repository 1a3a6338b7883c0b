#include "support/Caminhos.h"
#include "support/TestDatabase.h"

#include "platform/db/SchemaBuilder.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace vesko::test {

namespace {

QString lockDir() {
    return QDir::tempPath() + QStringLiteral("/vesko-fblock-%1").arg(::getpid());
}

void removeLockDir() {
    QDir(lockDir()).removeRecursively();
}

QStringList scriptFolders(TestDatabase::Schema schema) {
    const QString root = dbScriptsDir();
    switch (schema) {
    case TestDatabase::Accounting:
        return {root + QStringLiteral("/schema"), root + QStringLiteral("/startup_patch")};
    case TestDatabase::AccountingBeforePatch:
        return {root + QStringLiteral("/schema")};
    case TestDatabase::Pcasp:
        return {root + QStringLiteral("/pcasp")};
    case TestDatabase::Empty:
        break;
    }
    return {};
}

QString schemaName(TestDatabase::Schema schema) {
    switch (schema) {
    case TestDatabase::Accounting:
        return QStringLiteral("accounting");
    case TestDatabase::AccountingBeforePatch:
        return QStringLiteral("accounting-before-patch");
    case TestDatabase::Pcasp:
        return QStringLiteral("pcasp");
    case TestDatabase::Empty:
        break;
    }
    return QStringLiteral("empty");
}

db::CreateOptions scratchOptions() {
    db::CreateOptions options;
    options.forcedWrites = false; // a test database never has to survive a power cut
    return options;
}

// A key that changes whenever a script's name or content changes.
QByteArray schemaKey(TestDatabase::Schema schema) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(schemaName(schema).toUtf8());
    hash.addData(QByteArray::number(scratchOptions().pageSize));
    for (const QString &folder : scriptFolders(schema)) {
        for (const QString &file : db::SchemaBuilder::scriptFiles(folder)) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("Não foi possível ler %1").arg(file));
            hash.addData(QFileInfo(file).fileName().toUtf8());
            hash.addData(f.readAll());
        }
    }
    return hash.result().toHex().left(16);
}

// Templates of scripts that changed since pile up: those nobody used for two days go (a worktree
// still on them simply builds them again).
void removeStaleTemplates(const QString &dir) {
    const QDateTime limit = QDateTime::currentDateTime().addDays(-2);
    for (const QFileInfo &file :
         QDir(dir).entryInfoList({QStringLiteral("*.fdb"), QStringLiteral("*.tmp")}, QDir::Files))
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

db::ConnectionSettings settingsFor(const QString &path, db::Charset charset) {
    db::ConnectionSettings s;
    s.database = path;
    s.user = QStringLiteral("SYSDBA");
    s.charset = charset;
    return s;
}

} // namespace

void useOwnFirebirdLock() {
    static const bool done = [] {
        const QString dir = lockDir();
        QDir().mkpath(dir);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
        std::atexit(removeLockDir);
        return true;
    }();
    (void)done;
}

QString dbScriptsDir() {
    return vesko::test::sourceDir("/db");
}

QString demoScripts(const QString &folder) {
    QStringList files = QDir(dbScriptsDir() + QStringLiteral("/demo/") + folder)
                            .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QString sql;
    for (const QString &f : files) {
        QFile file(dbScriptsDir() + QStringLiteral("/demo/") + folder + u'/' + f);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        sql += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

QString demoScriptsOfYear(int year) {
    const QDir base(dbScriptsDir() + QStringLiteral("/demo/accounting"));
    const QDir movements(dbScriptsDir() + QStringLiteral("/demo/accounting_%1").arg(year));
    QStringList files;
    const QStringList registrations = base.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : registrations)
        if (f.left(2).toInt() < 50)
            files << base.filePath(f);
    for (const QString &f : movements.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << movements.filePath(f);
    for (const QString &f : registrations)
        if (f.left(2).toInt() >= 99)
            files << base.filePath(f);
    QString sql;
    for (const QString &f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        sql += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

QString TestDatabase::templateFor(Schema schema) {
    useOwnFirebirdLock();
    const QString dir = QDir::tempPath() + QStringLiteral("/vesko-test-templates");
    QDir().mkpath(dir);
    const QString finalPath =
        dir + QStringLiteral("/%1-%2.fdb").arg(schemaName(schema), QString::fromLatin1(schemaKey(schema)));
    if (QFileInfo::exists(finalPath)) {
        // Marks the template as in use, so the clean-up below leaves it alone.
        QFile touched(finalPath);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return finalPath;
    }
    removeStaleTemplates(dir);

    const QString building =
        finalPath + QStringLiteral(".%1-%2.tmp")
                        .arg(::getpid())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QFile::remove(building);
    try {
        db::Attachment attachment =
            db::Attachment::create(settingsFor(building, db::Charset::Win1252), scratchOptions());
        db::SchemaBuilder builder(attachment);
        for (const QString &folder : scriptFolders(schema))
            builder.runFolder(folder);
        attachment.detach();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // rename() replaces atomically: a process that built the same template at the same time just
    // wins or loses the race with an identical file.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        QFile::remove(building);
        throw Error(QStringLiteral("Não foi possível gravar o modelo %1").arg(finalPath));
    }
    return finalPath;
}

TestDatabase::TestDatabase(Schema schema, const QString &seedSql)
    : TestDatabase(Options{schema, seedSql, {}, {}, db::Charset::Win1252, {}}) {}

TestDatabase::TestDatabase(const Options &options) : m_charset(options.charset) {
    useOwnFirebirdLock();
    if (options.path.isEmpty()) {
        m_dir.emplace();
        if (!m_dir->isValid())
            throw Error(QStringLiteral("Não foi possível criar a pasta temporária do teste"));
        m_path = m_dir->filePath(options.schema == Pcasp ? QStringLiteral("TCE_PCASP.FDB")
                                                         : QStringLiteral("QUVA2025.FDB"));
    } else {
        m_path = options.path;
    }
    QFile::remove(m_path);
    if (!QFile::copy(options.copyOf.isEmpty() ? templateFor(options.schema) : options.copyOf, m_path))
        throw Error(QStringLiteral("Não foi possível copiar o banco modelo para %1").arg(m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!options.seedSql.isEmpty() || !options.seedFile.isEmpty()) {
        db::SchemaBuilder builder(attachment());
        if (!options.seedSql.isEmpty())
            builder.runScript(options.seedSql, QStringLiteral("seed"));
        if (!options.seedFile.isEmpty())
            builder.runFile(options.seedFile);
    }
}

TestDatabase::~TestDatabase() = default;

QString TestDatabase::folder() const {
    return QFileInfo(m_path).absolutePath();
}

db::ConnectionSettings TestDatabase::settings() const {
    return settingsFor(m_path, m_charset);
}

db::Attachment &TestDatabase::attachment() {
    if (!m_attachment)
        m_attachment = std::make_unique<db::Attachment>(db::Attachment::attach(settings()));
    return *m_attachment;
}

void TestDatabase::detach() {
    m_attachment.reset();
}

void TestDatabase::run(const QString &sql) {
    db::SchemaBuilder builder(attachment());
    builder.runScript(sql, QStringLiteral("test"));
}

db::Value TestDatabase::scalar(const QString &sql) {
    db::Transaction tr(attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    return st.fetch() ? st.value(0) : db::Value();
}

QStringList TestDatabase::rows(const QString &sql) {
    db::Transaction tr(attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.execute();
    QStringList out;
    while (st.fetch()) {
        QStringList columns;
        for (int i = 0; i < st.columnCount(); ++i)
            columns << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
        out << columns.join(u'|');
    }
    return out;
}

} // namespace vesko::test
