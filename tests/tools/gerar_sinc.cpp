// gerar_sinc: runs a SINC XML generation headless, as "Gerar Arquivos" would, and prints what the
// user would have seen. For tests and measurements; not part of the program.
//
//   gerar_sinc --ini <QUVA.INI> --bimestre <1-6> --saida <folder>
//              [--ano <year>] [--grupo <code> | --consolidado] [--layouts <name>[,<name>...]]
//              [--dados] [--hoje <yyyy-MM-dd>] [--sem-leiautes] [--grava-selecoes <file>]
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

#include <cstdio>
#include <optional>

namespace {

int falha(const QString &texto) {
    std::fprintf(stderr, "gerar_sinc: %s\n", texto.toUtf8().constData());
    return 2;
}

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
        return falha(QStringLiteral("cannot open the database: ") + e.message());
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
        std::printf("FALHA %s\n", e.message().toUtf8().constData());
        return 1;
    }
    std::fputs(vesko::test::descreve(r).toUtf8().constData(), stdout);
    return r.erroInesperado.isEmpty() ? 0 : 1;
}
