// Times a whole consolidated 2019 record-file run against its selections alone, on a large copy of
// the demonstration's 2019 database, and prints both times, their ratio and the peak memory.
//
//   registros_bench --base demo/dados/ARQ2019/QUVA2019.FDB [--dobras N] [--rodadas R] [--cache DIR]
//
// The demonstration's record-file movements (keys from 90000: commitments with items and schedules,
// liquidations, payments, a consignment paid on, revenue with items, transfers and every reversal)
// are doubled N times (default 14: 16,384 copies, some 65,000 commitments with their liquidations,
// payments, withholdings, 50,000 revenue entries, transfers and reversals); the grown database is
// built once per N into the cache folder and reused.
//
// Generation: the run as the form starts it, for all entities over the whole year, writing its file.
// Selections alone: every statement the generation opened a cursor with, recorded during a first,
// untimed run, replayed with its bound values (each text prepared once, as the run does; bind,
// execute, fetch every row and decode every column) in one read-only transaction as the run reads.
// Rounds alternate; the medians count.

#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <cstdio>

using namespace vesko;

namespace {

void say(const QString &text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Each movement table with the key columns a copy moves (by the pass's offset; sequence numbers by
// a hundredth of it) and the key the table's trigger fills.
struct Tabela {
    const char *nome;
    QStringList chaves;
    QStringList sequencias;
    QString gerada;
    QString filtro; // the demonstration movements and their copies
};

const QList<Tabela> &tabelas() {
    static const QList<Tabela> t = {
        {"DESPES", {"PKEMP", "PKEMPA"}, {"NEMPG"}, "PK_DESPES", "PKEMP >= 90000"},
        {"DESPESITEM", {"PKEMP"}, {}, "PK_DESPESITEM", "PKEMP >= 90000"},
        {"DESPESCRO", {"PKEMP"}, {}, "PK_DESPESCRO", "PKEMP >= 90000"},
        {"VIEWLIQ", {"PKEMP"}, {}, "PK_VIEWLIQ", "PKEMP >= 90000"},
        {"VIEWLIQ_ESTORNO", {"PKEMP"}, {}, {}, "PKEMP >= 90000"},
        {"NOTA", {"PKEMP"}, {}, "PK_NOTA", "PKEMP >= 90000"},
        {"DESSUB", {"PKEMP"}, {}, "PK_DESSUB", "PKEMP >= 90000"},
        {"SUBORD", {"PK_SUBORD", "PKEMP", "ORDPG"}, {}, {}, "PKEMP >= 90000"},
        {"ORDPAG", {"ORDPG"}, {"ORDPGSEQ"}, "PK_ORDPAG", "ORDPG >= 90000"},
        {"CHEQORD", {"PK_CHEQORD", "ORDPG"}, {}, {}, "ORDPG >= 90000"},
        {"ORDPAG_ESTORNO", {"ORDPG", "SOLICITACAO"}, {}, {}, "ORDPG >= 90000"},
        {"RECEIT", {"PK_RECEIT", "NLANC", "PKEMP"}, {}, {}, "NLANC >= 90000"},
        {"DESSUB_RETENCAO", {"PK_DESSUB_RETENCAO", "PKEMP", "CODRETENCAO", "CODRETPAGO", "RECEIT"}, {}, {},
         "PKEMP >= 90000"},
        {"VIEWVAPAG", {"PKEMP", "ORDPG"}, {}, {}, "PKEMP >= 90000"},
        {"RECEIT_ESTORNO", {"NLANC", "NLANC_ORIGEM"}, {}, {}, "NLANC >= 90000"},
        {"RECEIT_RESTITUICAO", {"NLANC"}, {}, {}, "NLANC >= 90000"},
        {"TRANSFERENCIA", {"NTRANSF"}, {}, "PK_TRANSFERENCIA", "NTRANSF >= 90000"},
        {"TRANSFENTIDADE", {"PK_TRANSFENTIDADE", "TRANSFENTIDADE"}, {}, {}, "TRANSFENTIDADE >= 90000"},
    };
    return t;
}

QStringList colunas(db::Attachment &a, const QString &tabela) {
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                        "WHERE RDB$RELATION_NAME = :T AND RDB$UPDATE_FLAG = 1 ORDER BY RDB$FIELD_POSITION"));
    st.bind(QStringLiteral("T"), tabela);
    st.execute();
    QStringList c;
    while (st.fetch())
        c << st.value(0).toString();
    return c;
}

// Doubles the movements: every row of the demonstration's keys (and earlier copies) once more,
// moved by the offset.
void dobra(db::Attachment &a, qint64 deslocamento) {
    db::Transaction tr(a);
    for (const Tabela &t : tabelas()) {
        const QString nome = QLatin1String(t.nome);
        QStringList valores;
        const QStringList cols = colunas(a, nome);
        for (const QString &c : cols) {
            if (c == t.gerada)
                valores << QStringLiteral("NULL");
            else if (t.chaves.contains(c))
                valores << QStringLiteral("%1 + %2").arg(c).arg(deslocamento);
            else if (t.sequencias.contains(c))
                valores << QStringLiteral("%1 + %2").arg(c).arg(deslocamento / 100);
            else
                valores << c;
        }
        db::Statement(tr, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                              .arg(nome, cols.join(u", "), valores.join(u", "), t.filtro))
            .execute();
    }
    tr.commit();
}

QString baseCrescida(const QString &base, const QString &cache, int dobras) {
    const QString alvo = QDir(cache).filePath(QStringLiteral("registros_2019_%1.fdb").arg(dobras));
    if (QFileInfo::exists(alvo))
        return alvo;
    QDir().mkpath(cache);
    const QString construindo = alvo + QStringLiteral(".tmp");
    QFile::remove(construindo);
    if (!QFile::copy(base, construindo))
        throw Error(QStringLiteral("cannot copy %1").arg(base));
    {
        db::ConnectionSettings s;
        s.database = construindo;
        db::Attachment a = db::Attachment::attach(s);
        for (int p = 0; p < dobras; ++p) {
            dobra(a, (qint64(1) << p) * 100000);
            say(QStringLiteral("copies: %1").arg(qint64(1) << (p + 1)));
        }
        a.detach();
    }
    if (!QFile::rename(construindo, alvo))
        throw Error(QStringLiteral("cannot rename %1").arg(construindo));
    return alvo;
}

struct Medida {
    qint64 ms = 0;
    qint64 linhas = 0;
    QMap<QString, qint64> porSelecao; // ns by statement text, for the slowest
};

Medida gera(const QString &banco, const QString &saida) {
    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    conexao.Params().database = banco;
    conexao.Open();
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2019, conexao);
    QElapsedTimer t;
    t.start();
    if (!dm->GeraCSVporEntidade(QDate(2019, 1, 1), QDate(2019, 12, 31), QString(), saida, 2))
        throw Error(QStringLiteral("the run stopped at a pre-check"));
    Medida m{t.elapsed(), 0};
    QFile f(saida);
    if (f.open(QIODevice::ReadOnly))
        m.linhas = f.readAll().count('\n');
    return m;
}

Medida repete(const QString &banco, const std::vector<db::RecordedStatement> &selecoes) {
    db::ConnectionSettings s;
    s.database = banco;
    db::Attachment a = db::Attachment::attach(s);
    QElapsedTimer t;
    t.start();
    Medida m;
    {
        db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
        // Prepared once per text and executed per row, as the run does.
        std::map<QString, db::Statement> preparadas;
        QElapsedTimer u;
        for (const db::RecordedStatement &r : selecoes) {
            u.start();
            auto it = preparadas.find(r.sql);
            if (it == preparadas.end())
                it = preparadas.emplace(r.sql, db::Statement(tr, r.sql)).first;
            db::Statement &st = it->second;
            st.clearBindings();
            for (size_t i = 0; i < r.values.size(); ++i)
                st.bind(int(i), r.values[i]);
            st.execute();
            const int n = st.columnCount();
            while (st.fetch()) {
                ++m.linhas;
                for (int c = 0; c < n; ++c)
                    (void)st.value(c);
            }
            m.porSelecao[r.sql] += u.nsecsElapsed();
        }
    }
    m.ms = t.elapsed();
    a.detach();
    return m;
}

qint64 mediana(QList<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Times a 2019 record-file run against its selections alone."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("base"), QStringLiteral("The demonstration's 2019 database."), QStringLiteral("file")},
        {QStringLiteral("dobras"), QStringLiteral("Times the movements are doubled."), QStringLiteral("n"), QStringLiteral("14")},
        {QStringLiteral("rodadas"), QStringLiteral("Timed rounds of each."), QStringLiteral("n"), QStringLiteral("3")},
        {QStringLiteral("cache"), QStringLiteral("Folder of the grown database."), QStringLiteral("dir"),
         QDir::tempPath() + QStringLiteral("/vesko_registros_bench")},
    });
    p.process(app);
    if (!QFileInfo(p.value(QStringLiteral("base"))).isFile()) {
        std::fprintf(stderr, "registros_bench: --base must name the demonstration's QUVA2019.FDB (./run.sh builds it)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        vesko::test::useOwnFirebirdLock();
    try {
        const QString banco =
            baseCrescida(p.value(QStringLiteral("base")), p.value(QStringLiteral("cache")), p.value(QStringLiteral("dobras")).toInt());
        RegistraArquivosRegistro();
        vesko::test::FakeDialogService dialogos;
        const QString saida = QDir(p.value(QStringLiteral("cache"))).filePath(QStringLiteral("registros_2019.csv"));
        std::vector<db::RecordedStatement> selecoes;
        {
            db::StatementRecorder gravador;
            gera(banco, saida);
            selecoes = gravador.statements();
        }
        QList<qint64> geracao, leitura;
        Medida g, s;
        for (int r = 0; r < std::max(1, p.value(QStringLiteral("rodadas")).toInt()); ++r) {
            g = gera(banco, saida);
            s = repete(banco, selecoes);
            geracao << g.ms;
            leitura << s.ms;
        }
        struct rusage uso {};
        getrusage(RUSAGE_SELF, &uso);
        const qint64 mg = mediana(geracao), ml = mediana(leitura);
        say(QStringLiteral("generation:      %1 ms (median), %2 lines").arg(mg).arg(g.linhas));
        say(QStringLiteral("selections only: %1 ms (median), %2 statements, %3 rows").arg(ml).arg(selecoes.size()).arg(s.linhas));
        say(QStringLiteral("ratio:           %1").arg(ml > 0 ? double(mg) / double(ml) : 0.0, 0, 'f', 2));
        QList<QPair<qint64, QString>> lentas;
        for (auto it = s.porSelecao.cbegin(); it != s.porSelecao.cend(); ++it)
            lentas.append({it.value(), it.key()});
        std::sort(lentas.begin(), lentas.end(), std::greater<>());
        for (const auto &[ns, sql] : lentas.mid(0, 5))
            say(QStringLiteral("  %1 ms  %2").arg(ns / 1000000, 7).arg(sql.simplified().left(110)));
        say(QStringLiteral("peak memory:     %1 MB; cores: %2").arg(uso.ru_maxrss / 1024).arg(QThread::idealThreadCount()));
    } catch (const Error &e) {
        std::fprintf(stderr, "registros_bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
