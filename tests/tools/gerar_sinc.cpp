// gerar_sinc: runs a SINC XML generation headless, as "Gerar Arquivos" would, and prints what the
// user would have seen. For tests and measurements; not part of the program.
//
//   gerar_sinc --ini <QUVA.INI> --bimestre <1-6> --saida <folder>
//              [--ano <year>] [--grupo <code> | --consolidado] [--layouts <name>[,<name>...]]
//              [--dados] [--hoje <yyyy-MM-dd>] [--sem-leiautes] [--grava-selecoes <file>]
//              [--reproduz <file> [--reproducoes <n>] [--reproduz-so <i>] [--reproduz-em-conexao-nova]]
//              [--monitora <ms>] [--tempos <file>]
//
// The installation is the one QUVA.INI describes (its folder stands for the executable's folder), the
// database the fiscal year's accounting database it names. --ano chooses the generator (default: the
// INI's Ano); --layouts takes writer names (GeraEmpenho) or box names (Ch9), default: the boxes the
// bimester ticks; --sem-leiautes runs with no layout writer registered. Without --grupo the run is
// consolidated. Output: the messages, the status rows and the error rows, one per line (see
// vesko::test::descreve). Exit code 0 when the run ended as the program lets it end (also with a
// validation message), 1 when an unexpected error left it, 2 for a wrong command line or a database
// that cannot be opened. --grava-selecoes records every statement of the run that opens a cursor,
// with its bound values, into the file (db::writeStatements), for the benchmark to replay.
// --reproduz replays such a file (every statement, or only the i-th with --reproduz-so) n times
// before the generation and twice after it, on the run's own connection or on a new one each time,
// and prints each statement's processor time to stderr ("SELECAO pass i ms text") and each pass's
// ("REPRODUCAO pass rows ms"): it tells the database's time for the same statements in this
// process apart from the benchmark's replay in a process of its own. --tempos writes the
// generation's own wall and processor time into the file, as "<wall ns> <cpu ns>"
// (vesko::test::executaSinc measures them from the press of "Gerar Arquivos", the database already
// attached, to the data module's end, the engine's threads included): the benchmark judges the run
// by them, apart from the process's start, its libraries' loading, the attach and the detach, which
// a user who presses the button does not wait for. --monitora prints
// the run's attachment's memory in the engine and its statements and transactions still allocated
// (MON$MEMORY_USAGE, MON$STATEMENTS, MON$TRANSACTIONS) to stderr before and after the run ("MON
// antes ..."), and every n ms during it, read through an attachment of its own (0: before and after
// only): it tells whether the attachment keeps what the run has done.
#include "core/errors/DatabaseCauses.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/errors/TrataErros.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

namespace {

int falha(const QString &texto) {
    std::fprintf(stderr, "gerar_sinc: %s\n", texto.toUtf8().constData());
    return 2;
}

qint64 cpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Reproducao {
    std::vector<vesko::db::RecordedStatement> selecoes;
    int so = -1;
    bool conexaoNova = false;
    vesko::db::ConnectionSettings conexao;
};

// Runs the recorded statements as the benchmark's replay does: prepare, bind, execute, fetch every
// row and decode every column, each in a read-only transaction of its own.
void reproduz(const Reproducao &rep, vesko::db::Attachment &daGeracao, const QString &passo) {
    std::optional<vesko::db::Attachment> nova;
    if (rep.conexaoNova)
        nova.emplace(vesko::db::Attachment::attach(rep.conexao));
    vesko::db::Attachment &a = nova ? *nova : daGeracao;
    const qint64 inicio = cpuNs();
    qint64 linhas = 0;
    for (size_t k = 0; k < rep.selecoes.size(); ++k) {
        if (rep.so >= 0 && size_t(rep.so) != k)
            continue;
        const vesko::db::RecordedStatement &s = rep.selecoes[k];
        const qint64 antes = cpuNs();
        vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
        vesko::db::Statement st(tr, s.sql);
        for (size_t i = 0; i < s.values.size(); ++i)
            st.bind(int(i), s.values[i]);
        st.execute();
        const int n = st.columnCount();
        while (st.fetch()) {
            ++linhas;
            for (int c = 0; c < n; ++c) {
                const vesko::db::Value v = st.value(c);
                if (v.type() == vesko::db::Value::Type::Text)
                    (void)v.toString();
            }
        }
        tr.commit();
        std::fprintf(stderr, "SELECAO %s %d %.1f %s\n", passo.toUtf8().constData(), int(k), double(cpuNs() - antes) / 1e6,
                     s.sql.simplified().left(80).toUtf8().constData());
    }
    std::fprintf(stderr, "REPRODUCAO %s %lld %.1f\n", passo.toUtf8().constData(), static_cast<long long>(linhas),
                 double(cpuNs() - inicio) / 1e6);
}

// The engine's figures of one attachment, read through `a` (which may be that attachment itself):
// its memory, and its statements (those running apart) and transactions still allocated.
void monitora(vesko::db::Attachment &a, qint64 id, const QString &passo) {
    vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(
        tr, QStringLiteral(
                "SELECT M.MON$MEMORY_USED, M.MON$MEMORY_ALLOCATED, M.MON$MAX_MEMORY_USED, M.MON$MAX_MEMORY_ALLOCATED,"
                " (SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID),"
                " (SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID"
                "  AND S.MON$STATE <> 0),"
                " (SELECT COUNT(*) FROM MON$TRANSACTIONS T WHERE T.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID),"
                " (SELECT SUM(SM.MON$MEMORY_USED) FROM MON$STATEMENTS S JOIN MON$MEMORY_USAGE SM"
                "  ON SM.MON$STAT_ID = S.MON$STAT_ID WHERE S.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID)"
                " FROM MON$ATTACHMENTS A JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = A.MON$STAT_ID"
                " WHERE A.MON$ATTACHMENT_ID = :ID"));
    st.bind(QStringLiteral("ID"), id);
    st.execute();
    if (st.fetch())
        std::fprintf(stderr,
                     "MON %s used %lld allocated %lld max_used %lld max_allocated %lld statements %lld running %lld"
                     " transactions %lld statements_used %lld\n",
                     passo.toUtf8().constData(), static_cast<long long>(st.value(0).toInt64()),
                     static_cast<long long>(st.value(1).toInt64()), static_cast<long long>(st.value(2).toInt64()),
                     static_cast<long long>(st.value(3).toInt64()), static_cast<long long>(st.value(4).toInt64()),
                     static_cast<long long>(st.value(5).toInt64()), static_cast<long long>(st.value(6).toInt64()),
                     static_cast<long long>(st.value(7).toInt64()));
    tr.commit();
}

qint64 idDaConexao(vesko::db::Attachment &a) {
    vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
    vesko::db::Statement st(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    st.execute();
    const qint64 id = st.fetch() ? st.value(0).toInt64() : 0;
    tr.commit();
    return id;
}

// Samples an attachment's figures from an attachment of its own every `intervalo` ms until stopped.
class Amostrador {
public:
    Amostrador(const vesko::db::ConnectionSettings &conexao, qint64 id, int intervalo)
        : m_thread([this, conexao, id, intervalo] {
              try {
                  vesko::db::Attachment outra = vesko::db::Attachment::attach(conexao);
                  for (int n = 1; !m_fim.load(); ++n) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(intervalo));
                      monitora(outra, id, QStringLiteral("durante%1").arg(n));
                  }
              } catch (const vesko::Error &e) {
                  std::fprintf(stderr, "MON falhou: %s\n", e.message().toUtf8().constData());
              }
          }) {}
    ~Amostrador() {
        m_fim = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Runs a SINC XML generation headless."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("ini"), QStringLiteral("QUVA.INI of the installation."), QStringLiteral("file")},
        {QStringLiteral("ano"), QStringLiteral("Generator year (default: the INI's Ano)."), QStringLiteral("year")},
        {QStringLiteral("bimestre"), QStringLiteral("Bimester, 1 to 6."), QStringLiteral("n")},
        {QStringLiteral("grupo"), QStringLiteral("Entity group code."), QStringLiteral("code")},
        {QStringLiteral("consolidado"), QStringLiteral("All entities (the default without --grupo).")},
        {QStringLiteral("layouts"), QStringLiteral("Comma-separated writer or box names."), QStringLiteral("list")},
        {QStringLiteral("saida"), QStringLiteral("Output folder."), QStringLiteral("folder")},
        {QStringLiteral("dados"), QStringLiteral("Tick chDados.")},
        {QStringLiteral("hoje"), QStringLiteral("Date of the status rows."), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("sem-leiautes"), QStringLiteral("Register no layout writer.")},
        {QStringLiteral("grava-selecoes"), QStringLiteral("Record the run's selections into the file."),
         QStringLiteral("file")},
        {QStringLiteral("reproduz"), QStringLiteral("Replay these recorded statements before and after the run."),
         QStringLiteral("file")},
        {QStringLiteral("reproducoes"), QStringLiteral("Replays before the run (1)."), QStringLiteral("n")},
        {QStringLiteral("reproduz-so"), QStringLiteral("Replay only the i-th statement (from 0)."), QStringLiteral("i")},
        {QStringLiteral("reproduz-em-conexao-nova"), QStringLiteral("Replay on a new connection each time.")},
        {QStringLiteral("tempos"), QStringLiteral("Write the generation's own wall and cpu time (ns)."),
         QStringLiteral("file")},
        {QStringLiteral("monitora"),
         QStringLiteral("Print the attachment's engine memory and statements before and after the run, and every n ms"
                        " during it (0: only before and after)."),
         QStringLiteral("ms")},
    });
    p.process(app);

    const QString ini = p.value(QStringLiteral("ini"));
    if (ini.isEmpty() || !QFileInfo(ini).isFile())
        return falha(QStringLiteral("--ini must name an existing QUVA.INI"));
    bool ok = false;
    const int bimestre = p.value(QStringLiteral("bimestre")).toInt(&ok);
    if (!ok || bimestre < 1 || bimestre > 6)
        return falha(QStringLiteral("--bimestre must be 1 to 6"));
    const QString saida = p.value(QStringLiteral("saida"));
    if (saida.isEmpty() || !QFileInfo(saida).isDir())
        return falha(QStringLiteral("--saida must name an existing folder"));

    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        vesko::test::useOwnFirebirdLock();
    vesko::paths::setExecutableFolderForTests(QFileInfo(ini).absolutePath());

    vesko::test::SincRunRequest pedido;
    const QString anoIni = AnoDoQuvaIni();
    pedido.ano = (p.isSet(QStringLiteral("ano")) ? p.value(QStringLiteral("ano")) : anoIni).toInt();
    pedido.bimestre = bimestre;
    pedido.grupo = p.value(QStringLiteral("grupo"));
    pedido.consolidado = p.isSet(QStringLiteral("consolidado")) || pedido.grupo.isEmpty();
    pedido.dados = p.isSet(QStringLiteral("dados"));
    pedido.pasta = saida;
    if (p.isSet(QStringLiteral("layouts")))
        pedido.layouts = p.value(QStringLiteral("layouts")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (p.isSet(QStringLiteral("hoje"))) {
        pedido.hoje = QDate::fromString(p.value(QStringLiteral("hoje")), QStringLiteral("yyyy-MM-dd"));
        if (!pedido.hoje.isValid())
            return falha(QStringLiteral("--hoje must be yyyy-MM-dd"));
    }
    if (!p.isSet(QStringLiteral("sem-leiautes")))
        RegistraLayoutsSinc();

    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    try {
        conexao.Params() =
            ConexaoComConta(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QUVA%1.FDB").arg(anoIni));
        conexao.Open();
    } catch (const vesko::Error &e) {
        return falha(QStringLiteral("Não foi possível abrir o banco de dados: ") + userCause(e));
    }

    std::optional<Reproducao> reproducao;
    if (p.isSet(QStringLiteral("reproduz"))) {
        QFile f(p.value(QStringLiteral("reproduz")));
        if (!f.open(QIODevice::ReadOnly))
            return falha(QStringLiteral("cannot read ") + f.fileName());
        reproducao.emplace();
        reproducao->selecoes = vesko::db::readStatements(f);
        if (p.isSet(QStringLiteral("reproduz-so")))
            reproducao->so = p.value(QStringLiteral("reproduz-so")).toInt();
        reproducao->conexaoNova = p.isSet(QStringLiteral("reproduz-em-conexao-nova"));
        reproducao->conexao = conexao.Params();
        const int vezes = p.isSet(QStringLiteral("reproducoes")) ? p.value(QStringLiteral("reproducoes")).toInt() : 1;
        for (int i = 1; i <= vezes; ++i)
            reproduz(*reproducao, conexao.attachment(), QStringLiteral("antes%1").arg(i));
    }
    std::optional<qint64> monitorada;
    std::optional<Amostrador> amostrador;
    if (p.isSet(QStringLiteral("monitora"))) {
        monitorada = idDaConexao(conexao.attachment());
        monitora(conexao.attachment(), *monitorada, QStringLiteral("antes"));
        if (const int intervalo = p.value(QStringLiteral("monitora")).toInt(); intervalo > 0)
            amostrador.emplace(conexao.Params(), *monitorada, intervalo);
    }
    std::optional<vesko::db::StatementRecorder> gravador;
    if (p.isSet(QStringLiteral("grava-selecoes")))
        gravador.emplace();
    vesko::test::SincRunResult r;
    try {
        r = vesko::test::executaSinc(pedido, conexao);
        if (gravador && !vesko::test::gravaSelecoes(p.value(QStringLiteral("grava-selecoes")), gravador->statements()))
            return falha(QStringLiteral("cannot write ") + p.value(QStringLiteral("grava-selecoes")));
    } catch (const vesko::Error &e) {
        std::printf("FALHA %s\n", userCause(e).toUtf8().constData());
        return 1;
    }
    amostrador.reset();
    if (p.isSet(QStringLiteral("tempos"))) {
        // Work still to be committed when the connection closes would fall outside the measured time.
        if (conexao.InTransaction())
            return falha(QStringLiteral("the run left a transaction open on the connection"));
        QSaveFile f(p.value(QStringLiteral("tempos")));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(QStringLiteral("%1 %2\n").arg(r.geracaoNs).arg(r.geracaoCpuNs).toLatin1()) < 0 ||
            !f.commit())
            return falha(QStringLiteral("cannot write ") + p.value(QStringLiteral("tempos")));
    }
    if (monitorada)
        monitora(conexao.attachment(), *monitorada, QStringLiteral("depois"));
    if (reproducao) {
        reproduz(*reproducao, conexao.attachment(), QStringLiteral("depois1"));
        reproduz(*reproducao, conexao.attachment(), QStringLiteral("depois2"));
    }
    std::fputs(vesko::test::descreve(r).toUtf8().constData(), stdout);
    return r.erroInesperado.isEmpty() ? 0 : 1;
}
