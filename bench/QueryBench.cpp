// Walks the same rows of an embedded table twice, through a TFDQuery (open, which fetches every
// row, then First..Eof reading every field) and through a bare database cursor (execute, then fetch
// reading every column), and prints both times and their ratio: what the dataset layer costs on
// top of the database layer. Each way runs several rounds, alternating, and the medians count; each
// size is a table of its own. Goal: the query within 1.2 times the cursor, the generations' goal
// against their selections, at every size.
// Usage: query_bench [rows[,rows...]] [rounds]   (default: 100000,400000 rows, 5 rounds)

#include "bench/Carga.h"
#include "bench/Escalas.h"
#include "bench/Mediana.h"
#include "bench/Metas.h"

#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vesko;
using namespace vesko::data;

namespace {

const QString kSelect =
    QStringLiteral("SELECT EMPRESA, NEMPG, TIPO, CREDOR, DATAE, VADEM, SALDO FROM DESPES ORDER BY NEMPG");

// What a walk reads, summed so that no read can be left out and both ways can be compared.
struct Totals {
    qint64 rows = 0;
    qint64 empresas = 0;
    qint64 chars = 0;
    qint64 days = 0;
    Currency amount;
    double saldo = 0;

    bool operator==(const Totals &o) const {
        return rows == o.rows && empresas == o.empresas && chars == o.chars && days == o.days &&
               amount == o.amount && saldo == o.saldo;
    }
};

void createTable(const db::ConnectionSettings &settings, int rows) {
    db::CreateOptions options;
    options.forcedWrites = false;
    db::Attachment a = db::Attachment::create(settings, options);
    {
        db::Transaction ddl(a);
        db::Statement(ddl,
                      QStringLiteral("CREATE TABLE DESPES (EMPRESA INTEGER, NEMPG VARCHAR(11), TIPO CHAR(1), "
                                     "CREDOR VARCHAR(100), DATAE DATE, VADEM NUMERIC(15,2), "
                                     "SALDO DOUBLE PRECISION)"))
            .execute();
        ddl.commit();
    }
    db::Transaction dml(a);
    db::Statement fill(dml,
                       QStringLiteral("EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; BEGIN "
                                      "WHILE (I < N) DO BEGIN INSERT INTO DESPES VALUES (MOD(:I, 7), "
                                      "'2025' || LPAD(:I, 7, '0'), IIF(MOD(:I, 3) = 0, 'O', 'E'), "
                                      "'FORNECEDOR SÃO JOSÉ ' || :I, "
                                      "DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), :I * 1.37, :I / 3.0); "
                                      "I = I + 1; END END"));
    fill.bind(QStringLiteral("N"), db::Value(rows));
    fill.execute();
    dml.commit();
}

Totals walkQuery(TFDConnection &conn) {
    Totals t;
    TFDQuery q(QStringLiteral("qrDespes"), &conn);
    q.setSQL(kSelect);
    q.Open();
    TField *empresa = q.FieldByName(u"EMPRESA");
    TField *nempg = q.FieldByName(u"NEMPG");
    TField *tipo = q.FieldByName(u"TIPO");
    TField *credor = q.FieldByName(u"CREDOR");
    TField *datae = q.FieldByName(u"DATAE");
    TField *vadem = q.FieldByName(u"VADEM");
    TField *saldo = q.FieldByName(u"SALDO");
    const QDate origin(2025, 1, 1);
    for (q.First(); !q.Eof(); q.Next()) {
        ++t.rows;
        t.empresas += empresa->AsInteger();
        t.chars += nempg->AsString().size() + tipo->AsString().size() + credor->AsString().size();
        t.days += origin.daysTo(datae->AsDate());
        t.amount += vadem->AsCurrency();
        t.saldo += saldo->AsFloat();
    }
    q.Close();
    return t;
}

Totals walkCursor(db::Attachment &attachment) {
    Totals t;
    db::Transaction tr(attachment, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, kSelect);
    st.execute();
    const QDate origin(2025, 1, 1);
    while (st.fetch()) {
        ++t.rows;
        t.empresas += st.value(0).toInt64();
        t.chars += st.value(1).toString().size() + st.value(2).toString().trimmed().size() +
                   st.value(3).toString().size();
        t.days += origin.daysTo(st.value(4).toDate());
        t.amount += st.value(5).toCurrency();
        t.saldo += st.value(6).toDouble();
    }
    tr.commit();
    return t;
}

// One size: its own table, a walk each way to warm the cache, then the rounds in turn.
bool measure(const QString &folder, int rows, int rounds) {
    db::ConnectionSettings settings;
    settings.database = folder + QStringLiteral("/BENCH-%1.FDB").arg(rows);
    createTable(settings, rows);

    TFDConnection conn(QStringLiteral("Conexao"));
    conn.Params() = settings;
    conn.Open();
    db::Attachment &attachment = conn.attachment();

    // One walk each to warm the page cache and the prepared-statement paths.
    const Totals fromQuery = walkQuery(conn);
    const Totals fromCursor = walkCursor(attachment);
    if (!(fromQuery == fromCursor)) {
        std::fprintf(stderr, "the two walks read different values\n");
        return false;
    }

    std::vector<double> queryMs, cursorMs;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        walkCursor(attachment);
        cursorMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        walkQuery(conn);
        queryMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    conn.Close();
    std::printf("rows: %d, rounds: %d (medians)\n", rows, rounds);
    std::printf("bare db cursor (execute, fetch, read 7 columns): %9.1f ms\n", mediana(cursorMs));
    std::printf("TFDQuery (open, First..Eof, read 7 fields):      %9.1f ms\n", mediana(queryMs));
    const double ratio = mediana(queryMs) / mediana(cursorMs);
    std::printf("ratio TFDQuery / cursor:                         %9.2f%s\n", ratio,
                qPrintable(metas().noMaximo(ratio, 1.2)));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QList<double> sizes =
        listaDeTamanhos(QString::fromLocal8Bit(argc > 1 ? argv[1] : "100000,400000"), QStringLiteral("rows"), 1, 1e8, true);
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;

    QTemporaryDir dir;
    qputenv("FIREBIRD_LOCK", dir.filePath(QStringLiteral("lock")).toLocal8Bit());
    const QString before = cargaMedia();
    for (const double rows : sizes)
        if (!measure(dir.path(), int(rows), rounds))
            return 1;
    std::printf("load average before: %s; after: %s\n", qPrintable(before), qPrintable(cargaMedia()));
    metas().fecha();
    return 0;
}
