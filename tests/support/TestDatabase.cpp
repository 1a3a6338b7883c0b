#include "support/Caminhos.h"
#include "support/ModelosDeTeste.h"
#include "support/TestDatabase.h"

#include "app/demo/AnoMovido.h"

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
#include <QLockFile>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

// A file or a folder of templates, gone.
void removeTemplate(const QString &path) {
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Templates of scripts that changed since pile up: those nobody used for two days go (a worktree
// still on them simply builds them again).
void removeStaleTemplates(const QString &dir) {
    const QDateTime limit = QDateTime::currentDateTime().addDays(-2);
    for (const QFileInfo &entry : QDir(dir).entryInfoList({QStringLiteral("*.fdb"), QStringLiteral("*.tmp"),
                                                           QStringLiteral("*.demo")},
                                                          QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.lastModified() < limit)
            removeTemplate(entry.absoluteFilePath());
}

} // namespace

QString templatesDir() {
    const QString dir = QDir::tempPath() + QStringLiteral("/vesko-test-templates");
    QDir().mkpath(dir);
    return dir;
}

void copyTemplate(const QString &from, const QString &to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Error(QStringLiteral("Não foi possível copiar o banco modelo para %1").arg(to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// The template at `path` (a file or a folder), made by `build` (given a name of its own to build
// into) when missing.
// Several test processes at once are safe: one builds while the others wait for it (a lock beside
// the file; a builder that died leaves a lock the next one takes over), and the file appears under
// its name complete or not at all.
QString cachedTemplate(const QString &path, const std::function<void(const QString &)> &build) {
    const auto ready = [&path] {
        if (!QFileInfo::exists(path))
            return false;
        // Marks the template as in use, so the clean-up below leaves it alone.
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
        return true;
    };
    if (ready())
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a build on a loaded machine may take minutes: only a dead owner's lock is stale
    if (!lock.tryLock(20 * 60 * 1000))
        throw Error(QStringLiteral("Ninguém liberou o modelo %1").arg(path));
    if (ready())
        return path;
    removeStaleTemplates(QFileInfo(path).absolutePath());
    const QString building =
        path + QStringLiteral(".%1-%2.tmp")
                   .arg(::getpid())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    removeTemplate(building);
    try {
        build(building);
    } catch (...) {
        removeTemplate(building);
        throw;
    }
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0) {
        removeTemplate(building);
        throw Error(QStringLiteral("Não foi possível gravar o modelo %1").arg(path));
    }
    return path;
}

namespace {

db::ConnectionSettings settingsFor(const QString &path, db::Charset charset) {
    db::ConnectionSettings s;
    s.database = path;
    s.user = QStringLiteral("SYSDBA");
    s.charset = charset;
    return s;
}

void runSeed(db::Attachment &attachment, const TestDatabase::Options &options) {
    if (options.seedSql.isEmpty() && options.seedFile.isEmpty())
        return;
    db::SchemaBuilder builder(attachment);
    if (!options.seedSql.isEmpty())
        builder.runScript(options.seedSql, QStringLiteral("seed"));
    if (!options.seedFile.isEmpty())
        builder.runFile(options.seedFile);
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler %1").arg(path));
    return f.readAll();
}

// A seed as large as the demonstration's takes seconds to run, and many tests of one program run the
// same one, each test in a process of its own under CTest: above this size the seeded file is kept
// as a template too. A small seed runs faster than a file is copied twice.
constexpr qint64 kSharedSeedBytes = 16 * 1024;

bool sharesSeed(const TestDatabase::Options &options) {
    if (options.seedSql.isEmpty() && options.seedFile.isEmpty())
        return false;
    const qint64 size = options.seedSql.size() + (options.seedFile.isEmpty() ? 0 : QFileInfo(options.seedFile).size());
    return size >= kSharedSeedBytes;
}

// The running test program: its path names the family of its seeded templates, its size and time
// their version. A rebuilt program may run scripts differently, so it never takes a file that an
// older build of it seeded (and removes those).
struct Program {
    QByteArray family, version;
};

Program runningProgram() {
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    QCryptographicHash family(QCryptographicHash::Sha1), version(QCryptographicHash::Sha1);
    family.addData(exe.absoluteFilePath().toUtf8());
    version.addData(QByteArray::number(exe.size()));
    version.addData(QByteArray::number(exe.lastModified().toMSecsSinceEpoch()));
    return {family.result().toHex().left(12), version.result().toHex().left(12)};
}

// The template file of the schema with the seed run on it, building it when missing.
QString seededTemplateFor(const TestDatabase::Options &options) {
    const Program program = runningProgram();
    QCryptographicHash content(QCryptographicHash::Sha1);
    content.addData(schemaKey(options.schema));
    content.addData(QByteArray::number(int(options.charset)));
    content.addData(options.seedSql.toUtf8());
    content.addData(QByteArrayLiteral("\0file\0"));
    if (!options.seedFile.isEmpty()) {
        content.addData(QFileInfo(options.seedFile).fileName().toUtf8());
        content.addData(fileBytes(options.seedFile));
    }
    const QString prefix = QStringLiteral("seed-%1-").arg(QString::fromLatin1(program.family));
    const QString name = prefix + QStringLiteral("%1-%2.fdb").arg(QString::fromLatin1(program.version),
                                                                   QString::fromLatin1(content.result().toHex().left(16)));
    const QString path = templatesDir() + u'/' + name;
    if (!QFileInfo::exists(path)) {
        const QString current = prefix + QString::fromLatin1(program.version) + u'-';
        for (const QFileInfo &old : QDir(templatesDir()).entryInfoList({prefix + QStringLiteral("*.fdb")}, QDir::Files))
            if (!old.fileName().startsWith(current))
                QFile::remove(old.absoluteFilePath());
    }
    const QString schemaTemplate = TestDatabase::templateFor(options.schema);
    return cachedTemplate(path, [&](const QString &building) {
        copyTemplate(schemaTemplate, building);
        db::Attachment attachment = db::Attachment::attach(settingsFor(building, options.charset));
        runSeed(attachment, options);
        attachment.detach();
    });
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
    const QString path = templatesDir() + QStringLiteral("/%1-%2.fdb").arg(schemaName(schema),
                                                                         QString::fromLatin1(schemaKey(schema)));
    return cachedTemplate(path, [schema](const QString &building) {
        db::Attachment attachment =
            db::Attachment::create(settingsFor(building, db::Charset::Win1252), scratchOptions());
        db::SchemaBuilder builder(attachment);
        for (const QString &folder : scriptFolders(schema))
            builder.runFolder(folder);
        attachment.detach();
    });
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
    if (!options.copyOf.isEmpty()) {
        // A database the test built itself (the hostile builder's), its seed run on the copy.
        copyTemplate(options.copyOf, m_path);
        runSeed(attachment(), options);
        return;
    }
    if (sharesSeed(options)) {
        copyTemplate(seededTemplateFor(options), m_path);
        attachment(); // open, as after running the seed here
        return;
    }
    copyTemplate(templateFor(options.schema), m_path);
    runSeed(attachment(), options);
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

std::unique_ptr<TestDatabase> demoDatabase(int year, TestDatabase::Options options, const QString &moreSql) {
    constexpr int kDemonstration = 2025;
    const bool own = QFileInfo(dbScriptsDir() + QStringLiteral("/demo/accounting_%1").arg(year)).isDir();
    const bool moved = year != kDemonstration && !own;
    // A seed large enough is kept as a template with its extra rows (TestDatabase): they go into the
    // seed unless the move must come first.
    options.seedSql = (own ? demoScriptsOfYear(year) : demoScripts(QStringLiteral("accounting"))) +
                      QStringLiteral("UPDATE CADCLI SET MEXER = '%1';\n").arg(moved ? kDemonstration : year) +
                      (moved ? QString() : moreSql);
    auto database = std::make_unique<TestDatabase>(options);
    if (moved) {
        demo::moveDemonstration(database->attachment(), dbScriptsDir(), kDemonstration, year);
        if (!moreSql.isEmpty())
            database->run(moreSql);
    }
    database->detach();
    return database;
}

} // namespace vesko::test
