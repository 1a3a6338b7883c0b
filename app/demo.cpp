// vesko-demo <demo folder> <db folder>
//
// Builds the demonstration installation that ./run.sh starts the program on, in the layout a local
// installation of the suite has (no server in QUVA.INI, so every path is this machine's):
//
//   <demo>/bin/QUVA.INI                       the suite's settings, beside the executable
//   <demo>/bin/dorna8.exe                     a stand-in for the suite's auxiliary-tables tool: only
//                                             its version resource (the minimum the program accepts)
//   <demo>/dados/ARQ2025/QUVA2025.FDB         the fiscal year's accounting database
//   <demo>/dados/ARQ2024/QUVA2024.FDB         the previous year's and two years back, for the
//   <demo>/dados/ARQ2023/QUVA2023.FDB          evolution statements and as SINC years of their own:
//                                             the 2025 demonstration moved to the year (dates and
//                                             years of the data, app/demo/AnoMovido.h), with what
//                                             db/demo/moved_<year> adds
//   <demo>/dados/ARQ2026/QUVA2026.FDB         the next year's, whose budget the revenue projection
//                                             reads, moved the same way
//   <demo>/dados/ARQ2022/QUVA2022.FDB         the SINC 2022 year, with the 2022 movements of
//                                             db/demo/accounting_2022
//   <demo>/dados/ARQ2021/QUVA2021.FDB         the SINC 2021 year, with the 2021 movements of
//                                             db/demo/accounting_2021
//   <demo>/dados/ARQ2018/QUVA2018.FDB ...      the years of the court's record files (2018, 2019
//   <demo>/dados/ARQ2020/QUVA2020.FDB          and 2020), with their own movements (db/demo/records,
//                                             "{ANO}" standing for the year in those scripts)
//   <demo>/dados/ARQ2025/VESKO*.XML           typed tables of demonstratives XI, XIV and XXIV
//                                             (db/demo/typed)
//   <demo>/dados/PRONEL/TCE_PCASP.FDB         the PCASP reference database (the reference-tables
//                                             folder of a local installation: its root + PRONEL)
//   <demo>/dados/PRONEL/Quadro4VESKOanual.RTF the bank-balance term's template (db/demo/termos)
//
// Only what is missing is made, so the data a user changed in the demonstration survives the next
// run. A database is built under a temporary name and renamed when complete: an interrupted run
// never leaves a half-built file that a later run would take as done.

#include "app/demo/AnoMovido.h"
#include "platform/db/Attachment.h"
#include "platform/db/SchemaBuilder.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/PeVersion.h"
#include "platform/sys/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vesko;

namespace {

constexpr int kFiscalYear = 2025;

void say(const QString &text) {
    std::printf("vesko-demo: %s\n", qPrintable(text));
}

// The scripts and files of a folder, in file-name order, on the open database.
void runScripts(db::Attachment &attachment, const QStringList &folders) {
    db::SchemaBuilder builder(attachment);
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir())
            builder.runFolder(folder);
        else
            builder.runFile(folder);
    }
}

// A new database at `file`: a copy of `base` when one is given, else an empty one.
db::Attachment startDatabase(const QString &file, const QString &base) {
    db::ConnectionSettings settings;
    settings.database = file;
    if (base.isEmpty())
        return db::Attachment::create(settings);
    if (!QFile::copy(base, file))
        throw Error(QStringLiteral("could not copy %1 to %2").arg(base, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return db::Attachment::attach(settings);
}

// Creates `path` unless it exists: from the file `base` gives (none: an empty database), then the
// script folders; `finish` runs on the new database.
void buildDatabase(const QString &path, const std::function<QString()> &base, const QStringList &folders,
                   const std::function<void(db::Attachment &)> &finish = {}) {
    if (QFileInfo::exists(path)) {
        say(QStringLiteral("kept %1").arg(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    try {
        db::Attachment attachment = startDatabase(building, base ? base() : QString());
        runScripts(attachment, folders);
        if (finish)
            finish(attachment);
        attachment.detach();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, path))
        throw Error(QStringLiteral("could not rename %1 to %2").arg(building, path));
    say(QStringLiteral("created %1").arg(path));
}

// A database several of the demo's databases start from, built on first use into a folder of the
// run: the schema, which every year's database has, and the 2025 accounting, which seven years
// carry. Their scripts then run once, not once per year, and each year starts as a copy.
class StartingPoint {
public:
    StartingPoint(const QString &file, std::function<QString()> base, QStringList folders)
        : m_file(file), m_base(std::move(base)), m_folders(std::move(folders)) {}

    QString operator()() {
        if (!m_built) {
            QFile::remove(m_file);
            db::Attachment attachment = startDatabase(m_file, m_base ? m_base() : QString());
            runScripts(attachment, m_folders);
            attachment.detach();
            m_built = true;
        }
        return m_file;
    }

private:
    QString m_file;
    std::function<QString()> m_base;
    QStringList m_folders;
    bool m_built = false;
};

void setFiscalYear(db::Attachment &attachment, int year) {
    db::Transaction tr(attachment);
    db::Statement update(tr, QStringLiteral("UPDATE CADCLI SET MEXER = :ANO"));
    update.bind(QStringLiteral("ANO"), QString::number(year));
    update.execute();
    tr.commit();
}

// The record-file years' own rows: the scripts of db/demo/records with "{ANO}" made the year, so one
// set of scripts dates its movements in each of the three years.
void addRecordYearRows(db::Attachment &attachment, const QString &folder, int year) {
    db::SchemaBuilder builder(attachment);
    for (const QString &file : db::SchemaBuilder::scriptFiles(folder)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("could not read %1").arg(file));
        QString script = QString::fromUtf8(f.readAll());
        script.replace(QStringLiteral("{ANO}"), QString::number(year));
        builder.runScript(script, file);
    }
}

// QUVA.INI as the suite writes it: Windows-1252, CR LF.
void writeIni(const QString &path, const QString &dataFolder, int fiscalYear) {
    if (QFileInfo::exists(path)) {
        say(QStringLiteral("kept %1").arg(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QStringList lines = {
        QStringLiteral("[QUVA]"),
        QStringLiteral("Ano=%1").arg(fiscalYear),
        QStringLiteral("Servidor="),
        QStringLiteral("SO_Servidor=LINUX"),
        QStringLiteral("Caminho_Base_Dados=%1").arg(dataFolder),
        QStringLiteral("Diretorio_Servidor=%1").arg(dataFolder),
        QStringLiteral("DLL=fbclient.dll"),
        QStringLiteral("TERMINAL_SERVICES=N"),
        QStringLiteral("Tipo=TERMINAL"),
        // The key db/demo/accounting/95_publicador.sql enciphered the demo user's rights with.
        QStringLiteral("ChaveCriptografia=ChaveDemo"),
    };
    files::saveWhole(path, text::toWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    say(QStringLiteral("created %1").arg(path));
}

// Writes the file unless it exists, so that what a user changed in the demonstration stays.
void writeIfMissing(const QString &path, const std::function<QByteArray()> &bytes) {
    if (QFileInfo::exists(path)) {
        say(QStringLiteral("kept %1").arg(path));
        return;
    }
    files::saveWhole(path, bytes());
    say(QStringLiteral("created %1").arg(path));
}

// The program refuses to run without the suite's auxiliary tool beside it; the demonstration has a
// file with the tool's version and nothing else.
void writeAuxiliaryTool(const QString &path) {
    writeIfMissing(path, [] { return pe::imageWithVersion({8, 0, 0, 387}); });
}

// The bank-balance term comes with the suite's tables module into the reference-tables folder; the
// demonstration has a term of its own wording with the same placeholders (db/demo/termos).
void writeTermTemplate(const QString &source, const QString &path) {
    writeIfMissing(path, [&source] {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("could not read %1: %2").arg(source, in.errorString()));
        return in.readAll();
    });
}

// The typed tables the demonstratives XI, XIV and XXIV print, put in the fiscal year's data folder
// when missing, so the user's own rows survive the next run.
void copyTypedTables(const QString &from, const QString &dataFolder) {
    QDir().mkpath(dataFolder);
    for (const QString &name : QDir(from).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name)) {
        const QString target = dataFolder + name;
        if (QFileInfo::exists(target)) {
            say(QStringLiteral("kept %1").arg(target));
            continue;
        }
        QFile source(from + QLatin1Char('/') + name);
        if (!source.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("could not copy %1 to %2").arg(source.fileName(), target));
        files::saveWhole(target, source.readAll());
        say(QStringLiteral("created %1").arg(target));
    }
}

} // namespace

// The schema of the accounting databases, as the suite keeps it.
QStringList schemaScripts(const QString &scripts) {
    return {scripts + QStringLiteral("/schema"), scripts + QStringLiteral("/startup_patch")};
}

// The demo rows of a year's accounting database, after its schema: the demo's 2025 movements, or for
// a year with a folder db/demo/accounting_<year> the demo's installation, entities and lookups
// (scripts numbered below 50) with that folder's movements in place of the 2025 ones.
QStringList accountingScripts(const QString &scripts, int year) {
    QStringList accounting;
    const QString movements = scripts + QStringLiteral("/demo/accounting_%1").arg(year);
    if (!QFileInfo(movements).isDir())
        return accounting << scripts + QStringLiteral("/demo/accounting");
    const QDir base(scripts + QStringLiteral("/demo/accounting"));
    const QStringList files = base.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        if (f.left(2).toInt() < 50)
            accounting << base.filePath(f);
    accounting << movements;
    for (const QString &f : files)
        if (f.left(2).toInt() >= 99)
            accounting << base.filePath(f);
    return accounting;
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vesko-demo <demo folder> <db folder>\n");
        return 2;
    }
    const QString demo = QDir(args[1]).absolutePath();
    const QString scripts = QDir(args[2]).absolutePath();
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        QDir().mkpath(demo + QStringLiteral("/lock"));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(demo + QStringLiteral("/lock")));
    }

    const QString data = demo + QStringLiteral("/dados/");
    try {
        QDir().mkpath(demo);
        QTemporaryDir startingPoints(demo + QStringLiteral("/building-XXXXXX"));
        if (!startingPoints.isValid())
            throw Error(QStringLiteral("could not create a folder in %1").arg(demo));
        StartingPoint schema(startingPoints.filePath(QStringLiteral("schema.fdb")), {}, schemaScripts(scripts));
        StartingPoint accounting(startingPoints.filePath(QStringLiteral("accounting.fdb")), std::ref(schema),
                                 accountingScripts(scripts, kFiscalYear));
        buildDatabase(data + QStringLiteral("ARQ%1/QUVA%1.FDB").arg(kFiscalYear), std::ref(accounting), {},
                      [](db::Attachment &a) { setFiscalYear(a, kFiscalYear); });
        // The evolution statements of IN 46/2017 read three years back (2022 is the SINC 2022 one
        // below) and the next year's budget; 2023 and 2024 are SINC years of their own too. Each is
        // the 2025 demonstration moved to its year, so its generators find a year of movements in
        // their own periods, and the statements read the same amounts in every year.
        for (int year : {kFiscalYear - 1, kFiscalYear - 2, kFiscalYear + 1}) {
            const QString file = data + QStringLiteral("ARQ%1/QUVA%1.FDB").arg(year);
            buildDatabase(file, std::ref(accounting), {}, [year, &scripts](db::Attachment &a) {
                setFiscalYear(a, kFiscalYear);
                demo::moveDemonstration(a, scripts, kFiscalYear, year);
            });
        }
        // The SINC 2022 and 2021 installations, each with the movements of its year.
        for (int year : {2022, 2021}) {
            const QString file = data + QStringLiteral("ARQ%1/QUVA%1.FDB").arg(year);
            buildDatabase(file, std::ref(schema), accountingScripts(scripts, year),
                          [year](db::Attachment &a) { setFiscalYear(a, year); });
        }
        for (int year : {2018, 2019, 2020}) {
            const QString file = data + QStringLiteral("ARQ%1/QUVA%1.FDB").arg(year);
            const QString records = scripts + QStringLiteral("/demo/records");
            buildDatabase(file, std::ref(accounting), {}, [year, records](db::Attachment &a) {
                setFiscalYear(a, year);
                addRecordYearRows(a, records, year);
            });
        }
        buildDatabase(data + QStringLiteral("PRONEL/TCE_PCASP.FDB"), {},
                      {scripts + QStringLiteral("/pcasp"), scripts + QStringLiteral("/demo/pcasp")});
        writeTermTemplate(scripts + QStringLiteral("/demo/termos/Quadro4VESKOanual.RTF"),
                          data + QStringLiteral("PRONEL/Quadro4VESKOanual.RTF"));
        writeIni(demo + QStringLiteral("/bin/QUVA.INI"), data, kFiscalYear);
        writeAuxiliaryTool(demo + QStringLiteral("/bin/dorna8.exe"));
        copyTypedTables(scripts + QStringLiteral("/demo/typed"), data + QStringLiteral("ARQ%1/").arg(kFiscalYear));
    } catch (const Error &e) {
        std::fprintf(stderr, "vesko-demo: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
