// Times the dataset layer on generation-sized data: appending and walking an in-memory dataset,
// ordering, repeated lookups, and a query fetching every row of an embedded database. Goals: each
// step within its time per row (a step that grows with the square of the rows misses it at once),
// at every size; the medians of the rounds count.
// Usage: data_bench [rows[,rows...]] [rounds]   (default: 200000,800000 rows, 3 rounds)

#include "bench/Carga.h"
#include "bench/Escalas.h"
#include "bench/Mediana.h"
#include "bench/Metas.h"

#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

using namespace vesko;
using namespace vesko::data;

namespace {

// A step's medians over the rounds, by name, in the order first timed.
struct Passos {
    // QMap iterates in key order, so this list keeps the steps in the order they ran for printing.
    QList<QByteArray> ordem;
    QMap<QByteArray, std::vector<double>> ms;
    QMap<QByteArray, std::pair<int, double>> meta; // rows the time is divided by, goal (us per row)

    // Records the time since the last restart as one sample of the step, then restarts the timer,
    // so consecutive calls split a round into adjoining steps. Anything placed between two calls
    // is charged to the later one.
    void marca(const char *what, QElapsedTimer &t, int rows, double usMaximo) {
        const QByteArray nome(what);
        if (!ms.contains(nome))
            ordem << nome;
        ms[nome].push_back(double(t.nsecsElapsed()) / 1e6);
        // Overwritten each round, so a step must pass the same row count and goal every time.
        meta[nome] = {rows, usMaximo};
        t.restart();
    }
    void imprime() const {
        for (const QByteArray &nome : ordem) {
            const double m = mediana(ms.value(nome));
            const auto [rows, usMaximo] = meta.value(nome);
            // Milliseconds to microseconds per row: a median of 400 ms over 200,000 rows gives
            // 2.00. A row count of zero gives 0 instead of dividing by it.
            const double us = rows ? 1000.0 * m / rows : 0.0;
            std::printf("%-40s %8.0f ms  %8.2f us/row%s\n", nome.constData(), m, us,
                        qPrintable(metas().noMaximo(us, usMaximo, 0)));
        }
    }
};

// One round at one size: every step once, each timed into `p`.
void round(int rows, const QString &folder, Passos &p) {
    QElapsedTimer t;
    t.start();
    TClientDataSet cds(QStringLiteral("cdsBench"));
    cds.FieldDefs().Add(QStringLiteral("EMPRESA"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("NEMPG"), FieldType::String, 11);
    cds.FieldDefs().Add(QStringLiteral("CREDOR"), FieldType::String, 100);
    cds.FieldDefs().Add(QStringLiteral("DATAE"), FieldType::Date);
    cds.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::BCD);
    cds.CreateDataSet();
    // The fields are looked up once, so the loops below time access to values and not the search
    // by name.
    TField *empresa = cds.FieldByName(u"EMPRESA");
    TField *nempg = cds.FieldByName(u"NEMPG");
    TField *credor = cds.FieldByName(u"CREDOR");
    TField *datae = cds.FieldByName(u"DATAE");
    TField *valor = cds.FieldByName(u"VALOR");
    for (int i = 0; i < rows; ++i) {
        cds.Append();
        empresa->setAsInteger(i % 7);
        // Seven zero-padded digits after the year make a unique key: row 42 gets 20250000042. The
        // lookups below must build theirs the same way.
        nempg->setAsString(QStringLiteral("2025%1").arg(i, 7, 10, QChar(u'0')));
        // The number falls as rows are added, so the later ordering does not find its rows already
        // in order.
        credor->setAsString(QStringLiteral("CREDOR %1").arg(rows - i));
        datae->setAsDate(QDate(2025, 1, 1).addDays(i % 365));
        // Widened before multiplying: at 100,000,000 rows, the largest size accepted, the product
        // is near 13.7 billion, too big for a 32-bit int.
        valor->setAsCurrency(Currency::fromRaw(qint64(i) * 137));
        cds.Post();
    }
    p.marca("append + post", t, rows, 10);

    Currency sum;
    qint64 chars = 0;
    // Both totals feed the check at the end of the round, so the values read here are really used.
    for (cds.First(); !cds.Eof(); cds.Next()) {
        sum += valor->AsCurrency();
        chars += nempg->AsString().size() + credor->AsString().size();
    }
    p.marca("walk, read three fields", t, rows, 2);

    cds.setIndexFieldNames(QStringLiteral("EMPRESA;CREDOR"));
    p.marca("order by integer;text", t, rows, 5);

    // Every key asked for exists, so each lookup should count one. The time is divided by rows /
    // 10, the number of lookups and not of rows.
    int found = 0;
    for (int i = 0; i < rows; i += 10)
        found +=
            cds.Lookup(QStringLiteral("NEMPG"), Value(QStringLiteral("2025%1").arg(i, 7, 10, QChar(u'0'))),
                       QStringLiteral("EMPRESA"))
                    .isNull()
                ? 0
                : 1;
    p.marca("lookup by text key (every tenth row)", t, rows / 10, 10);

    // No walk follows, so the figure covers only what these two calls do themselves.
    cds.setFilter(QStringLiteral("EMPRESA = 3 AND VALOR > 1000"));
    cds.setFiltered(true);
    p.marca("text filter", t, rows, 5);

    db::ConnectionSettings settings;
    settings.database = folder + QStringLiteral("/BENCH-%1.FDB").arg(rows);
    // The first round at a size builds the database and later rounds reuse it, as the folder
    // outlives them all.
    if (!QFileInfo::exists(settings.database)) {
        db::CreateOptions options;
        // Without forced writes Firebird leaves flushing to the operating system, which speeds up
        // filling a throwaway database.
        options.forcedWrites = false;
        db::Attachment a = db::Attachment::create(settings, options);
        {
            // The table is committed in its own transaction before the insert that names it is
            // prepared.
            db::Transaction ddl(a);
            db::Statement(ddl, QStringLiteral("CREATE TABLE DESPES (EMPRESA INTEGER, NEMPG VARCHAR(11), "
                                              "CREDOR VARCHAR(100), DATAE DATE, VADEM NUMERIC(15,2))"))
                .execute();
            ddl.commit();
        }
        db::Transaction dml(a);
        db::Statement st(dml, QStringLiteral("EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; BEGIN "
                                             "WHILE (I < N) DO BEGIN INSERT INTO DESPES VALUES (MOD(:I, 7), "
                                             "'2025' || LPAD(:I, 7, '0'), 'CREDOR ' || :I, "
                                             "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), :I * 1.37); "
                                             "I = I + 1; END END"));
        st.bind(QStringLiteral("N"), db::Value(rows));
        st.execute();
        dml.commit();
    }
    // Drops the time spent building the database, which only the first round has; connecting still
    // counts towards the open step.
    t.restart();
    TFDConnection conn(QStringLiteral("Conexao"));
    conn.Params() = settings;
    TFDQuery q(QStringLiteral("qrDespes"), &conn);
    q.setSQL(QStringLiteral("SELECT * FROM DESPES"));
    q.Open();
    p.marca("query open (all rows fetched)", t, rows, 10);
    TField *vadem = q.FieldByName(u"VADEM");
    TField *qCredor = q.FieldByName(u"CREDOR");
    for (q.First(); !q.Eof(); q.Next()) {
        sum += vadem->AsCurrency();
        chars += qCredor->AsString().size();
    }
    p.marca("query walk, read two fields", t, rows, 2);
    q.Close();
    conn.Close();
    // Keys 0, 10, 20 and so on are looked up, so the expected count is rows / 10 rounded up: 25
    // rows give 34 / 10 = 3. A mismatch only prints a warning; the round's times are kept.
    if (found != (rows + 9) / 10 || chars == 0)
        std::fprintf(stderr, "unexpected checks: %d found, %lld characters, %s\n", found,
                     static_cast<long long>(chars), qPrintable(sum.toString()));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QList<double> sizes =
        listaDeTamanhos(QString::fromLocal8Bit(argc > 1 ? argv[1] : "200000,800000"), QStringLiteral("rows"), 1, 1e8, true);
    // Text that is not a number converts to 0, which the maximum raises to one round, so the
    // medians always have a sample.
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    // Holds the databases of every size and is removed with them when main returns.
    QTemporaryDir dir;
    // Must be set before the first attachment, as the Firebird engine reads it when it starts; its
    // lock files then stay in the temporary folder.
    qputenv("FIREBIRD_LOCK", dir.filePath(QStringLiteral("lock")).toLocal8Bit());
    const QString before = cargaMedia();
    for (const double tamanho : sizes) {
        const int rows = int(tamanho);
        // A fresh set for each size keeps samples of different sizes out of the same median.
        Passos p;
        for (int r = 0; r < rounds; ++r)
            round(rows, dir.path(), p);
        std::printf("rows: %d, rounds: %d (medians)\n", rows, rounds);
        p.imprime();
    }
    std::printf("load average before: %s; after: %s\n", qPrintable(before), qPrintable(cargaMedia()));
    metas().fecha();
    return 0;
}
