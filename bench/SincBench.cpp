// Times a whole SINC generation of a fiscal year (2025 unless told) against its selections alone,
// on a large synthetic accounting database, and prints both times, their ratio and the peak memory
// of each.
//
//   sinc_bench [--ano Y] [--escala S] [--rodadas N] [--bimestre B] [--cache DIR]
//
// At scale 1 the database holds 10 entities, 200,000 commitments with their liquidations, payments
// and payment orders, 100,000 revenue entries, a chart of 1,000 court accounts with 200,000 journal
// lines, transfers and extra-budget movements, all in the first bimester of 2025, on top of the
// demonstration data (which brings every small registration the writers join). Another year is the
// same database moved to it: every date of every table shifted by whole years and the installation
// record's year set, so a 2022 run reads a year shaped like the 2025 one. It is built once per
// year, scale and bench version into the cache folder and copied for every run, so each run starts
// from the same file.
//
// Generation: the test tool gerar_sinc runs the bimester's whole set of layouts in a process of its
// own. Selections alone: a first, untimed generation records every statement that opened a cursor
// with its bound values (--grava-selecoes); this program then replays them in a process of its own
// through platform/db (prepare, bind, execute, fetch every row and decode every column), each in a
// read-only transaction of its own as the generation runs them. Both processes attach to the same
// embedded file, so the difference is what our code adds on top of the database: datasets, the
// writers' checks and formatting, and the files. The two alternate round by round, so a change of
// the machine's load reaches both alike; the medians of the rounds count. The years before 2023 need
// a group even for a consolidated run: they generate group 1, which holds every entity.

#include "platform/db/Attachment.h"
#include "platform/db/SchemaBuilder.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

extern char **environ;

using namespace vesko;

namespace {

// Raise whenever the synthetic data changes: the cached database is keyed by it.
constexpr int kBenchVersion = 4;

void say(const QString &text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// --- the synthetic database -------------------------------------------------------------------

struct Scale {
    int commitments;
    int revenue;
    int creditors;
    int accounts;
    int journal;
    int extras;
    int transfers;

    explicit Scale(double s)
        : commitments(std::max(100, int(200000 * s))), revenue(std::max(50, int(100000 * s))),
          creditors(std::max(20, int(2000 * s))), accounts(1000), journal(std::max(100, int(200000 * s))),
          extras(std::max(10, int(10000 * s))), transfers(std::max(5, int(1000 * s))) {}
};

// The columns of a table that an INSERT can fill (computed ones left out), in their order.
QStringList insertableColumns(db::Attachment &a, const QString &table) {
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF"
                                        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                        " WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL"
                                        " ORDER BY RF.RDB$FIELD_POSITION"));
    st.bind(QStringLiteral("T"), table);
    st.execute();
    QStringList out;
    while (st.fetch())
        out << st.value(0).toString();
    tr.commit();
    if (out.isEmpty())
        throw Error(QStringLiteral("table %1 has no columns").arg(table));
    return out;
}

// "INSERT INTO T (...) SELECT ... FROM T WHERE <template>": a copy of a demonstration row with the
// given columns replaced by PSQL expressions (over the block's variables and the template's own
// columns). Table and column names are the bench's own constants and the catalogue's.
QString cloneRow(db::Attachment &a, const QString &table, const QString &templateCondition,
                 const QList<QPair<QString, QString>> &overrides) {
    const QStringList columns = insertableColumns(a, table);
    QStringList values;
    for (const QString &c : columns) {
        QString v = c;
        for (const auto &[name, expr] : overrides)
            if (name == c)
                v = expr;
        values << v;
    }
    for (const auto &[name, expr] : overrides)
        if (!columns.contains(name))
            throw Error(QStringLiteral("%1 has no column %2").arg(table, name));
    // A template row that the demonstration data no longer holds would otherwise leave the database
    // quietly smaller than the scale says.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4; "
                          "IF (ROW_COUNT = 0) THEN EXCEPTION BENCH_SEM_MODELO '%1 WHERE %5';")
        .arg(table, columns.join(u", "), values.join(u", "), templateCondition,
             QString(templateCondition).replace(u'\'', QStringLiteral("''")));
}

// Runs `body` n times in one EXECUTE BLOCK (I = 0 .. n-1), after `prelude` has set the block's
// per-row variables; one transaction.
void loop(db::Attachment &a, int n, const QString &declarations, const QString &prelude, const QString &body) {
    db::Transaction tr(a);
    db::Statement st(tr, QStringLiteral("EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; %1 BEGIN "
                                        "WHILE (I < N) DO BEGIN %2 %3 I = I + 1; END END")
                             .arg(declarations, prelude, body));
    st.bind(QStringLiteral("N"), n);
    st.execute();
    tr.commit();
}

void exec(db::Attachment &a, const QString &sql) {
    db::Transaction tr(a);
    db::Statement(tr, sql).execute();
    tr.commit();
}

// The suite's database indexes its link columns; the schema under db/ only declares what the tests
// need, and without these the stand-in procedures' lookups would make the bench quadratic.
void addIndexes(db::Attachment &a) {
    const char *indexes[][2] = {
        {"DESPES", "PKEMP"},        {"DESPES", "FK_DESPES"},      {"DESPES", "DATAE"},
        {"DESPES", "FK_DESDIS"},    {"DESPES", "FICHA"},          {"VIEWLIQ", "PKEMP"},
        {"VIEWLIQ", "FK_DESPES"},   {"VIEWLIQ", "DATAE"},         {"DESSUB", "PKEMP"},
        {"DESSUB", "FK_VIEWLIQ"},   {"NOTA", "PKEMP"},            {"RATEIO_PAGAMENTO", "PKEMP"},
        {"RATEIO_PAGAMENTO", "DTLAN"}, {"DESDIS", "FICHA"},       {"RECDIS", "FICHA"},
        {"RECEIT", "FK_FICHA"},     {"RECEIT", "DTLAN"},          {"RECEIT", "PKEMP"},
        {"CONDIA_TCE", "BALCO"},    {"CONDIA_TCE", "DATAE"},      {"CONPLA_TCE", "BALCO"},
        {"CONPLA_TCE_MATRIZ", "BALCO"}, {"TABUNIDADE", "CODLO"},  {"DESFOR", "CODIF"},
        {"VIEWLIQ_DOCFISCAL", "FK_VIEWLIQ"}, {"TRANSFENTIDADE", "DTLAN"}, {"RECEIT", "NLANC"},
    };
    int n = 0;
    for (const auto &[table, column] : indexes)
        exec(a, QStringLiteral("CREATE INDEX IX_BENCH_%1 ON %2 (%3)")
                    .arg(++n)
                    .arg(QLatin1String(table), QLatin1String(column)));
}

// Entities 4 to 10 beside the demonstration's three, each with a unit of its own and twenty budget
// allocations; creditors.
void fillRegistrations(db::Attachment &a, const Scale &s) {
    loop(a, 7, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = I + 4;"),
         cloneRow(a, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA = 3"),
                  {{"PK_TABEMPRESA", "NULL"},
                   {"EMPRESA", ":E"},
                   {"NOME", "'ENTIDADE SINTÉTICA ' || :E"},
                   {"CGC", "'90.000.' || LPAD(:E, 3, '0') || '/0001-' || LPAD(:E, 2, '0')"},
                   {"TOKEN_TCE", "'90.000.' || LPAD(:E, 3, '0') || '/0001-' || LPAD(:E, 2, '0')"},
                   {"CODAUDESP", "300 + :E"}}) +
             QStringLiteral(" INSERT INTO TABEMPREL (DB, GRUPO, EMPRESA) VALUES (1, 1, :E);"));
    loop(a, 10, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = I + 1;"),
         cloneRow(a, QStringLiteral("TABUNIDADE"), QStringLiteral("PK_TABUNIDADE = 1"),
                  {{"PK_TABUNIDADE", "7000 + :E"},
                   {"ORGAO", "LPAD(:E + 10, 2, '0')"},
                   {"CODLO", "'02' || LPAD(:E + 10, 2, '0') || '01'"}}));
    loop(a, 200, QStringLiteral("DECLARE E INTEGER; DECLARE F INTEGER;"),
         QStringLiteral("E = 1 + MOD(I, 10); F = I / 10;"),
         cloneRow(a, QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS = 6101"),
                  {{"PK_DESDIS", "100000 + :E * 100 + :F"},
                   {"FICHA", "100000 + :E * 100 + :F"},
                   {"EMPRESA", ":E"},
                   {"FK_TABUNIDADE", "7000 + :E"},
                   {"ORGAO", "LPAD(:E + 10, 2, '0')"},
                   {"CODLO", "'02' || LPAD(:E + 10, 2, '0') || '01'"},
                   {"PROJATIV", "LPAD(2001 + MOD(:F, 5), 4, '0')"},
                   {"DOTAC", "100000 + :F * 1000.25"}}));
    loop(a, s.creditors, QString(), QString(),
         cloneRow(a, QStringLiteral("DESFOR"), QStringLiteral("PK_DESFOR = 6201"),
                  {{"PK_DESFOR", "200000 + :I"},
                   {"CODIF", "200000 + :I"},
                   {"NOME", "'FORNECEDOR SINTÉTICO Nº ' || :I || ' & FILHOS <LTDA>'"},
                   {"CODTIP", "IIF(MOD(:I, 3) = 0, '02', '01')"},
                   {"INSMF", "IIF(MOD(:I, 3) = 0, LPAD(:I, 11, '0'), LPAD(:I, 8, '0') || '000195')"}}));
}

// Commitments with their liquidations (with a sub-commitment, and an invoice for one in five),
// payments and payment orders, a few days apart and all within the bimester (commitments up to
// 24 February), at a few hundred movements a day per entity: the court's three-digit daily
// numbers never run out. One commitment in fifty is an annulment of an earlier one and is
// neither liquidated nor paid; one liquidation in ten is not paid yet.
void fillExpense(db::Attachment &a, const Scale &s) {
    const QString decl = QStringLiteral("DECLARE E INTEGER; DECLARE K INTEGER; DECLARE D INTEGER; "
                                        "DECLARE V NUMERIC(15,2);");
    const QString prelude = QStringLiteral("E = 1 + MOD(I, 10); K = 100000 + E * 100 + MOD(I / 10, 20); "
                                           "D = MOD(I / 10, 55); V = 100 + MOD(I * 37, 9900) + 0.25;");
    loop(a, s.commitments, decl, prelude,
         cloneRow(a, QStringLiteral("DESPES"),
                  QStringLiteral("PK_DESPES = IIF(MOD(:I, 50) = 49, 6205, 6201 + MOD(:I, 4))"),
                  {{"PK_DESPES", "1000000 + :I"},
                   {"PKEMP", "1000000 + :I"},
                   {"FICHA", ":K"},
                   {"FK_DESDIS", ":K"},
                   {"FK_DESFOR", QStringLiteral("200000 + MOD(:I * 7, %1)").arg(s.creditors)},
                   {"CODIF", QStringLiteral("200000 + MOD(:I * 7, %1)").arg(s.creditors)},
                   {"FK_DESPES", "IIF(MOD(:I, 50) = 49, 1000000 + :I - 10, NULL)"},
                   {"NEMPG", ":I + 1"},
                   {"DATAE", "DATEADD(:D DAY TO DATE '2025-01-01')"},
                   {"VADEM", "IIF(MOD(:I, 50) = 49, -50, :V)"},
                   {"PRODU", "PRODU || ' - lote ' || :I"}}));
    const QString liquidated = QStringLiteral("IF (MOD(I, 50) <> 49) THEN BEGIN ");
    loop(a, s.commitments, decl, prelude,
         liquidated +
             cloneRow(a, QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ = 6201"),
                      {{"PK_VIEWLIQ", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"FK_DESPES", "1000000 + :I"},
                       {"FICHA", ":K"},
                       {"DATAE", "DATEADD(:D + 2 DAY TO DATE '2025-01-01')"},
                       {"VADEM", ":V"},
                       {"DOC", "'NF ' || :I"}}) +
             cloneRow(a, QStringLiteral("DESSUB"), QStringLiteral("PK_DESSUB = 6201"),
                      {{"PK_DESSUB", "1000000 + :I"}, {"PKEMP", "1000000 + :I"}, {"FK_VIEWLIQ", "1000000 + :I"}}) +
             QStringLiteral(" IF (MOD(I, 5) = 0) THEN ") +
             cloneRow(a, QStringLiteral("NOTA"), QStringLiteral("PK_NOTA = 6201"),
                      {{"PK_NOTA", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"NOTA", "CAST(:I AS VARCHAR(20))"},
                       {"DTLAN", "DATEADD(:D + 1 DAY TO DATE '2025-01-01')"},
                       {"VALOR", ":V"}}) +
             QStringLiteral(" IF (MOD(I, 10) <> 7) THEN BEGIN ") +
             cloneRow(a, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO = 6201"),
                      {{"PK_RATEIO_PAGAMENTO", "1000000 + :I"},
                       {"ID", "1000000 + :I"},
                       {"ORDPG", "1000000 + :I"},
                       {"EMPRESA", ":E"},
                       {"FK_DESPES", "1000000 + :I"},
                       {"PKEMP", "1000000 + :I"},
                       {"NEMPG", ":I + 1"},
                       {"FK_DESSUB", "1000000 + :I"},
                       {"DTLAN", "DATEADD(:D + 4 DAY TO DATE '2025-01-01')"},
                       {"CHEQN", "'85' || :I"},
                       {"VALOR", ":V"}}) +
             QStringLiteral(" INSERT INTO ORDPAG (DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (1, 1000000 + "
                            ":I, 1, :E, 'S', DATEADD(:D + 4 DAY TO DATE '2025-01-01')); END END"));

    // Extra-budget expense on the town hall's extra allocation: commitment, liquidation, payment.
    loop(a, s.extras, QStringLiteral("DECLARE D INTEGER; DECLARE V NUMERIC(15,2);"),
         QStringLiteral("D = MOD(I, 59); V = 50 + MOD(I * 13, 5000) + 0.5;"),
         cloneRow(a, QStringLiteral("DESPES"), QStringLiteral("PK_DESPES = 6301"),
                  {{"PK_DESPES", "3000000 + :I"},
                   {"PKEMP", "3000000 + :I"},
                   {"NEMPG", "3000000 + :I"},
                   {"DATAE", "DATEADD(:D DAY TO DATE '2025-01-01')"},
                   {"VADEM", ":V"}}) +
             cloneRow(a, QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ = 6301"),
                      {{"PK_VIEWLIQ", "3000000 + :I"},
                       {"PKEMP", "3000000 + :I"},
                       {"DATAE", "DATEADD(MINVALUE(:D + 1, 58) DAY TO DATE '2025-01-01')"},
                       {"VADEM", ":V"}}) +
             cloneRow(a, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO = 6301"),
                      {{"PK_RATEIO_PAGAMENTO", "3000000 + :I"},
                       {"ID", "3000000 + :I"},
                       {"PKEMP", "3000000 + :I"},
                       {"DTLAN", "DATEADD(MINVALUE(:D + 2, 58) DAY TO DATE '2025-01-01')"},
                       {"VALOR", ":V"}}));
}

// Budget revenue on two allocations of every entity, extra-budget revenue on the town hall's, and
// transfers from the town hall to the other entities.
void fillRevenue(db::Attachment &a, const Scale &s) {
    loop(a, 20, QStringLiteral("DECLARE E INTEGER;"), QStringLiteral("E = 1 + I / 2;"),
         cloneRow(a, QStringLiteral("RECDIS"), QStringLiteral("PK_RECDIS = 6301 + MOD(:I, 2)"),
                  {{"PK_RECDIS", "300000 + :E * 10 + MOD(:I, 2)"},
                   {"FICHA", "300000 + :E * 10 + MOD(:I, 2)"},
                   {"EMPRESA", ":E"}}));
    loop(a, s.revenue, QStringLiteral("DECLARE E INTEGER; DECLARE K INTEGER;"),
         QStringLiteral("E = 1 + MOD(I, 10); K = 300000 + E * 10 + MOD(I / 10, 2);"),
         cloneRow(a, QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT = IIF(MOD(:I / 10, 2) = 0, 6301, 6304)"),
                  {{"PK_RECEIT", "1000000 + :I"},
                   {"NLANC", "1000000 + :I"},
                   {"FICHA", ":K"},
                   {"FK_FICHA", ":K"},
                   {"DTLAN", "DATEADD(MOD(:I / 10, 59) DAY TO DATE '2025-01-01')"},
                   {"VAREC", "IIF(MOD(:I, 97) = 0, -15.5, 10 + MOD(:I * 31, 20000) + 0.75)"},
                   {"HISTO", "HISTO || ' nº ' || :I"}}));
    loop(a, s.extras, QString(), QString(),
         cloneRow(a, QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT = 6311 + MOD(:I, 2)"),
                  {{"PK_RECEIT", "2000000 + :I"},
                   {"NLANC", "2000000 + :I"},
                   {"DTLAN", "DATEADD(MOD(:I, 59) DAY TO DATE '2025-01-01')"},
                   {"VAREC", "20 + MOD(:I * 17, 3000) + 0.1"}}));
    loop(a, s.transfers, QString(), QString(),
         cloneRow(a, QStringLiteral("TRANSFENTIDADE"), QStringLiteral("PK_TRANSFENTIDADE = 6301 + MOD(:I, 2)"),
                  {{"PK_TRANSFENTIDADE", "10000 + :I"},
                   {"TRANSFENTIDADE", "10000 + :I"},
                   {"ENTIDADEDESTINO", "2 + MOD(:I, 9)"},
                   {"DTLAN", "DATEADD(MOD(:I, 59) DAY TO DATE '2025-01-01')"},
                   {"VALOR", "1000 + MOD(:I * 7, 90000)"}}));
}

// A chart of court accounts in the four kinds of the demonstration's (financial asset, financial
// liability, revenue control, equity) and the journal over it: opening lines on 1 January and
// movements through the bimester, for every entity.
void fillJournal(db::Attachment &a, const Scale &s) {
    // Demonstration chart rows and, in the same order, journal lines on them.
    const QString chart = QStringLiteral("6301 + MOD(:I, 4)");
    const QString journal = QStringLiteral("DECODE(MOD(:A, 4), 0, 6301, 1, 6305, 2, 6304, 6302)");
    const QString balco = QStringLiteral("SUBSTRING(BALCO FROM 1 FOR 5) || LPAD(:I, 4, '0')");
    loop(a, s.accounts, QString(), QString(),
         cloneRow(a, QStringLiteral("CONPLA_TCE"), QStringLiteral("PK_CONPLA_TCE = ") + chart,
                  {{"PK_CONPLA_TCE", "10000 + :I"}, {"BALCO", balco}}) +
             cloneRow(a, QStringLiteral("CONPLA_TCE_MATRIZ"), QStringLiteral("PK_CONPLA_TCE_MATRIZ = ") + chart,
                      {{"PK_CONPLA_TCE_MATRIZ", "10000 + :I"}, {"BALCO", balco}}));
    loop(a, s.journal, QStringLiteral("DECLARE A INTEGER; DECLARE V NUMERIC(15,2);"),
         QStringLiteral("A = MOD(I / 10, %1); V = 5 + MOD(I * 53, 70000) + 0.35;").arg(s.accounts),
         cloneRow(a, QStringLiteral("CONDIA_TCE"), QStringLiteral("PK_CONDIA_TCE = ") + journal,
                  {{"PK_CONDIA_TCE", "1000000 + :I"},
                   {"BALCO", "SUBSTRING(BALCO FROM 1 FOR 5) || LPAD(:A, 4, '0')"},
                   {"UG", "1 + MOD(:I, 10)"},
                   {"DATAE", "IIF(MOD(:I, 20) = 0, DATE '2025-01-01', DATEADD(MOD(:I / 7, 59) DAY TO DATE "
                             "'2025-01-01'))"},
                   {"IE", "IIF(MOD(:I, 20) = 0, 1, 2)"},
                   {"DEBIT", "IIF(DEBIT <> 0, :V, 0)"},
                   {"CREDI", "IIF(CREDI <> 0, :V, 0)"}}));
}

// The synthetic year moved to another fiscal year: every DATE and TIMESTAMP column of every table
// shifted by the difference in years (the catalogue names them), and the installation's year.
void moveToYear(db::Attachment &a, int ano) {
    const int anos = ano - 2025;
    if (anos == 0)
        return;
    QList<QPair<QString, QString>> columns;
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr,
                         QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM "
                                        "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                        "RF.RDB$FIELD_SOURCE JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
                                        "RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND "
                                        "R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL AND "
                                        "F.RDB$FIELD_TYPE IN (12, 35)"));
        st.execute();
        while (st.fetch())
            columns.append({st.value(0).toString(), st.value(1).toString()});
        tr.commit();
    }
    for (const auto &[table, column] : columns)
        exec(a, QStringLiteral("UPDATE %1 SET %2 = DATEADD(%3 YEAR TO %2) WHERE %2 IS NOT NULL")
                    .arg(table, column)
                    .arg(anos));
    exec(a, QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(ano));
}

QString scriptsDigest(const QString &dbDir) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &folder : {QStringLiteral("schema"), QStringLiteral("startup_patch"),
                                  QStringLiteral("demo/accounting")})
        for (const QString &file : db::SchemaBuilder::scriptFiles(dbDir + u'/' + folder)) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
        }
    return QString::fromLatin1(h.result().toHex().left(10));
}

// The cached database for the scale, built when missing (under a temporary name, renamed when done).
QString cachedDatabase(const QString &cacheDir, int ano, double escala, const Scale &s) {
    const QString dbDir = QStringLiteral(VESKO_SOURCE_DIR "/db");
    const QString path = QStringLiteral("%1/sinc-bench-v%2-%3-a%4-e%5.fdb")
                             .arg(cacheDir)
                             .arg(kBenchVersion)
                             .arg(scriptsDigest(dbDir))
                             .arg(ano)
                             .arg(escala);
    if (QFileInfo::exists(path)) {
        say(QStringLiteral("database:        %1 (cached)").arg(path));
        return path;
    }
    QDir().mkpath(cacheDir);
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    QElapsedTimer t;
    t.start();
    {
        db::ConnectionSettings settings;
        settings.database = building;
        db::CreateOptions options;
        options.forcedWrites = false;
        db::Attachment a = db::Attachment::create(settings, options);
        db::SchemaBuilder builder(a);
        for (const QString &folder : {QStringLiteral("schema"), QStringLiteral("startup_patch"),
                                      QStringLiteral("demo/accounting")})
            builder.runFolder(dbDir + u'/' + folder);
        exec(a, QStringLiteral("UPDATE CADCLI SET MEXER = '2025'"));
        addIndexes(a);
        exec(a, QStringLiteral("CREATE EXCEPTION BENCH_SEM_MODELO 'template row missing'"));
        fillRegistrations(a, s);
        fillExpense(a, s);
        fillRevenue(a, s);
        fillJournal(a, s);
        moveToYear(a, ano);
        a.detach();
    }
    if (!QFile::rename(building, path))
        throw Error(QStringLiteral("could not rename %1").arg(building));
    say(QStringLiteral("database built:  %1 ms (%2)").arg(t.elapsed()).arg(path));
    return path;
}

// --- child processes --------------------------------------------------------------------------

struct ChildRun {
    int exitCode = -1;
    double ms = 0;    // wall clock
    double cpuMs = 0; // user and system time of the process (all its threads)
    long maxRssKb = 0;
};

// Starts the program with an argument vector (no shell), its output into `outFile`, and waits.
ChildRun runChild(const QStringList &args, const QString &outFile) {
    std::vector<QByteArray> bytes;
    for (const QString &arg : args)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(outFile);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw Error(QStringLiteral("could not start %1").arg(args.first()));
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0)
        throw Error(QStringLiteral("wait for %1 failed").arg(args.first()));
    ChildRun r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.maxRssKb = usage.ru_maxrss;
    const auto msOf = [](const timeval &tv) { return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3; };
    r.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    return r;
}

QString readText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Records written: the lines that open a record (four blanks and an opening tag), over every file.
qint64 countRecords(const QString &folder, qint64 *lines, qint64 *bytes) {
    qint64 records = 0;
    *lines = 0;
    *bytes = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        *bytes += all.size();
        for (const QByteArray &line : all.split('\n')) {
            if (line.isEmpty())
                continue;
            ++*lines;
            if (line.startsWith("    <") && !line.startsWith("    </"))
                ++records;
        }
    }
    return records;
}

// --- the replay (child mode) ------------------------------------------------------------------

int replay(const QString &statementsFile, const QString &database, const QString &summaryFile) {
    QFile f(statementsFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1").arg(statementsFile));
    const std::vector<db::RecordedStatement> statements = db::readStatements(f);
    db::ConnectionSettings settings;
    settings.database = database;
    db::Attachment a = db::Attachment::attach(settings);
    qint64 rows = 0, values = 0, chars = 0;
    QStringList slowest;
    QElapsedTimer t;
    for (const db::RecordedStatement &s : statements) {
        t.start();
        const qint64 rowsBefore = rows;
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, s.sql);
        for (size_t i = 0; i < s.values.size(); ++i)
            st.bind(int(i), s.values[i]);
        st.execute();
        const int n = st.columnCount();
        while (st.fetch()) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                const db::Value v = st.value(c);
                ++values;
                if (v.type() == db::Value::Type::Text)
                    chars += v.toString().size();
            }
        }
        tr.commit();
        slowest << QStringLiteral("%1 ms %2 rows: %3")
                       .arg(double(t.nsecsElapsed()) / 1e6, 9, 'f', 1)
                       .arg(rows - rowsBefore, 7)
                       .arg(s.sql.simplified().left(90));
    }
    a.detach();
    std::sort(slowest.begin(), slowest.end(), std::greater<>());
    QFile out(summaryFile);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1").arg(summaryFile));
    out.write(QStringLiteral("%1 %2 %3 %4\n").arg(statements.size()).arg(rows).arg(values).arg(chars).toUtf8());
    out.write(slowest.mid(0, 8).join(u'\n').toUtf8() + '\n');
    return 0;
}

// --- the measurement --------------------------------------------------------------------------

struct Installation {
    QString root, ini, database, output, lock;
};

Installation prepareInstallation(const QString &root, int ano, const QString &cached) {
    Installation in;
    in.root = root;
    in.ini = root + QStringLiteral("/bin/QUVA.INI");
    in.database = root + QStringLiteral("/dados/ARQ%1/QUVA%1.FDB").arg(ano);
    in.output = root + QStringLiteral("/saida");
    in.lock = root + QStringLiteral("/lock");
    for (const QString &d :
         {QStringLiteral("/bin"), QStringLiteral("/dados/ARQ%1").arg(ano), QStringLiteral("/lock")})
        QDir().mkpath(root + d);
    QFile ini(in.ini);
    if (!ini.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1").arg(in.ini));
    ini.write(QStringLiteral("[QUVA]\r\nAno=%2\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/dados/\r\n")
                  .arg(root)
                  .arg(ano)
                  .toUtf8());
    ini.close();
    // Every run starts from the same file: a generation writes its journal lock and registration
    // dates back.
    QFile::remove(in.database);
    if (!QFile::copy(cached, in.database))
        throw Error(QStringLiteral("cannot copy %1").arg(cached));
    QFile(in.database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(in.output).removeRecursively();
    QDir().mkpath(in.output);
    return in;
}

QStringList toolArgs(const QString &tool, const Installation &in, int ano, int bimestre) {
    QStringList args = {tool,
                        QStringLiteral("--ini"),
                        in.ini,
                        QStringLiteral("--ano"),
                        QString::number(ano),
                        QStringLiteral("--bimestre"),
                        QString::number(bimestre),
                        QStringLiteral("--saida"),
                        in.output,
                        QStringLiteral("--hoje"),
                        QStringLiteral("%1-03-01").arg(ano)};
    if (ano >= 2023)
        args << QStringLiteral("--consolidado");
    else
        args << QStringLiteral("--grupo") << QStringLiteral("1");
    return args;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

int measure(const QCommandLineParser &p) {
    const double escala = p.value(QStringLiteral("escala")).toDouble();
    const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
    const int bimestre = p.value(QStringLiteral("bimestre")).toInt();
    const int ano = p.value(QStringLiteral("ano")).toInt();
    if (ano < 2021 || ano > 2025)
        throw Error(QStringLiteral("no SINC generator for the year %1").arg(ano));
    const QString cacheDir = p.value(QStringLiteral("cache"));
    const QString self = QCoreApplication::applicationFilePath();
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/tools/gerar_sinc");
    const Scale s(escala);
    const QString work = cacheDir + QStringLiteral("/run");
    QDir().mkpath(work);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(work + QStringLiteral("/lock")));

    say(QStringLiteral("cores (nproc):   %1").arg(QThread::idealThreadCount()));
    say(QStringLiteral("year:            %1, bimester %2").arg(ano).arg(bimestre));
    say(QStringLiteral("scale:           %1 (%2 commitments, %3 revenue entries, %4 journal lines)")
            .arg(escala)
            .arg(s.commitments)
            .arg(s.revenue)
            .arg(s.journal));
    const QString cached = cachedDatabase(cacheDir, ano, escala, s);
    if (!QFileInfo(tool).isExecutable())
        throw Error(QStringLiteral("the test tool is not built: %1").arg(tool));

    // The untimed run that records the selections (and warms the page cache).
    Installation in = prepareInstallation(work, ano, cached);
    const QString statements = work + QStringLiteral("/selecoes.bin");
    ChildRun rec = runChild(toolArgs(tool, in, ano, bimestre) +
                                QStringList{QStringLiteral("--grava-selecoes"), statements},
                            work + QStringLiteral("/gravacao.txt"));
    if (rec.exitCode != 0)
        throw Error(QStringLiteral("the recording run failed (%1): %2")
                        .arg(rec.exitCode)
                        .arg(readText(work + QStringLiteral("/gravacao.txt")).left(2000)));

    QList<double> genMs, genCpu, selMs, selCpu;
    long genRss = 0, selRss = 0;
    QString summary, toolOut;
    qint64 records = 0, lines = 0, bytes = 0;
    for (int r = 0; r < rodadas; ++r) {
        in = prepareInstallation(work, ano, cached);
        const ChildRun gen =
            runChild(toolArgs(tool, in, ano, bimestre), work + QStringLiteral("/geracao.txt"));
        if (gen.exitCode != 0)
            throw Error(QStringLiteral("the generation failed (%1)").arg(gen.exitCode));
        records = countRecords(in.output, &lines, &bytes);
        toolOut = readText(work + QStringLiteral("/geracao.txt"));
        in = prepareInstallation(work, ano, cached);
        const ChildRun sel = runChild({self, QStringLiteral("--reproduz"), statements, QStringLiteral("--banco"),
                                       in.database, QStringLiteral("--resumo"), work + QStringLiteral("/resumo.txt")},
                                      work + QStringLiteral("/reproducao.txt"));
        if (sel.exitCode != 0)
            throw Error(QStringLiteral("the replay failed (%1): %2")
                            .arg(sel.exitCode)
                            .arg(readText(work + QStringLiteral("/reproducao.txt")).left(2000)));
        summary = readText(work + QStringLiteral("/resumo.txt")).trimmed();
        say(QStringLiteral("round %1:         generation %2 ms (cpu %3), selections alone %4 ms (cpu %5)")
                .arg(r + 1)
                .arg(gen.ms, 0, 'f', 0)
                .arg(gen.cpuMs, 0, 'f', 0)
                .arg(sel.ms, 0, 'f', 0)
                .arg(sel.cpuMs, 0, 'f', 0));
        genMs << gen.ms;
        genCpu << gen.cpuMs;
        selMs << sel.ms;
        selCpu << sel.cpuMs;
        genRss = std::max(genRss, gen.maxRssKb);
        selRss = std::max(selRss, sel.maxRssKb);
    }
    const QStringList summaryLines = summary.split(u'\n');
    const QStringList parts = summaryLines.value(0).split(u' ');
    int errors = 0;
    for (const QString &line : toolOut.split(u'\n'))
        if (line.startsWith(QStringLiteral("ERRO ")))
            ++errors;
    say(QStringLiteral("selections:      %1 statements, %2 rows, %3 values fetched")
            .arg(parts.value(0), parts.value(1), parts.value(2)));
    say(QStringLiteral("slowest selections:"));
    for (const QString &line : summaryLines.mid(1))
        say(QStringLiteral("  ") + line);
    say(QStringLiteral("written:         %1 records, %2 lines, %3 bytes; %4 error rows")
            .arg(records)
            .arg(lines)
            .arg(bytes)
            .arg(errors));
    say(QStringLiteral("generation:      median %1 ms (cpu %2 ms), peak memory %3 MB")
            .arg(median(genMs), 0, 'f', 0)
            .arg(median(genCpu), 0, 'f', 0)
            .arg(double(genRss) / 1024, 0, 'f', 1));
    say(QStringLiteral("selections only: median %1 ms (cpu %2 ms), peak memory %3 MB")
            .arg(median(selMs), 0, 'f', 0)
            .arg(median(selCpu), 0, 'f', 0)
            .arg(double(selRss) / 1024, 0, 'f', 1));
    // On a shared machine the wall clock moves with the other load; processor time much less.
    say(QStringLiteral("ratio:           %1 wall, %2 cpu (goal: at most 1.20)")
            .arg(median(genMs) / median(selMs), 0, 'f', 2)
            .arg(median(genCpu) / median(selCpu), 0, 'f', 2));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("SINC generation against its selections alone."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("escala"), QStringLiteral("Size of the database (1 = 200,000 commitments)."),
         QStringLiteral("s"), QStringLiteral("1")},
        {QStringLiteral("ano"), QStringLiteral("Fiscal year generated (2021 to 2025)."), QStringLiteral("y"),
         QStringLiteral("2025")},
        {QStringLiteral("rodadas"),
         QStringLiteral("Timed rounds, generation and selections alternating (the "
                        "medians count)."),
         QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("bimestre"), QStringLiteral("Bimester generated."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("cache"), QStringLiteral("Folder of the built databases and the runs."),
         QStringLiteral("dir"), QDir::tempPath() + QStringLiteral("/vesko-sinc-bench")},
        {QStringLiteral("reproduz"), QStringLiteral("(internal) replay the recorded statements."),
         QStringLiteral("file")},
        {QStringLiteral("banco"), QStringLiteral("(internal) database of the replay."),
         QStringLiteral("file")},
        {QStringLiteral("resumo"), QStringLiteral("(internal) where the replay writes its counts."),
         QStringLiteral("file")},
    });
    p.process(app);
    try {
        if (p.isSet(QStringLiteral("reproduz")))
            return replay(p.value(QStringLiteral("reproduz")), p.value(QStringLiteral("banco")),
                          p.value(QStringLiteral("resumo")));
        return measure(p);
    } catch (const Error &e) {
        std::fprintf(stderr, "sinc_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
}
