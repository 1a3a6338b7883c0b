// gerar_contrata: runs a SINC-Contrata generation headless, as "Gerar Arquivos" would, and prints what
// the user would have seen. For tests and measurements; not part of the program.
//
//   gerar_contrata --ini <QUVA.INI> --saida <folder> [--ano <year>] [--grupo <code>]
//                  [--inicio <yyyy-MM-dd>] [--fim <yyyy-MM-dd>] [--arquivos <file>[,<file>...]]
//                  [--hoje <yyyy-MM-dd>] [--grava-selecoes <file>]
//
// The installation is the one QUVA.INI describes (its folder stands for the executable's folder), the
// database the fiscal year's accounting database it names. --ano chooses the generator (default: the
// INI's Ano; below 2024 the seven-file one); the period defaults to 1 January of that year up to
// --hoje (default: today); --arquivos ticks only the named layout files (default: every box); the
// group defaults to 1; --grava-selecoes records the run's statements as gerar_sinc does. Output as
// gerar_sinc's. Exit code 0 when the run ended as the program lets it
// end, 1 when an unexpected error left it, 2 for a wrong command line or a database that cannot be
// opened.
#include "core/errors/DatabaseCauses.h"
#include "core/errors/TrataErros.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "support/ContrataHeadlessRun.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

int falha(const QString &texto) {
    std::fprintf(stderr, "gerar_contrata: %s\n", texto.toUtf8().constData());
    return 2;
}

QDate data(const QCommandLineParser &p, const QString &nome, bool *ok) {
    if (!p.isSet(nome))
        return {};
    const QDate d = QDate::fromString(p.value(nome), QStringLiteral("yyyy-MM-dd"));
    *ok = *ok && d.isValid();
    return d;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Runs a SINC-Contrata generation headless."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("ini"), QStringLiteral("QUVA.INI of the installation."), QStringLiteral("file")},
        {QStringLiteral("ano"), QStringLiteral("Generator year (default: the INI's Ano)."), QStringLiteral("year")},
        {QStringLiteral("grupo"), QStringLiteral("Entity group code (default 1)."), QStringLiteral("code")},
        {QStringLiteral("inicio"), QStringLiteral("Period start."), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("fim"), QStringLiteral("Period end."), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("arquivos"), QStringLiteral("Comma-separated layout files."), QStringLiteral("list")},
        {QStringLiteral("saida"), QStringLiteral("Output folder."), QStringLiteral("folder")},
        {QStringLiteral("hoje"), QStringLiteral("Today's date."), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("grava-selecoes"), QStringLiteral("Record the run's selections into the file."),
         QStringLiteral("file")},
    });
    p.process(app);

    const QString ini = p.value(QStringLiteral("ini"));
    if (ini.isEmpty() || !QFileInfo(ini).isFile())
        return falha(QStringLiteral("--ini must name an existing QUVA.INI"));
    const QString saida = p.value(QStringLiteral("saida"));
    if (saida.isEmpty() || !QFileInfo(saida).isDir())
        return falha(QStringLiteral("--saida must name an existing folder"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        vesko::test::useOwnFirebirdLock();
    vesko::paths::setExecutableFolderForTests(QFileInfo(ini).absolutePath());

    vesko::test::ContrataRunRequest pedido;
    const QString anoIni = AnoDoQuvaIni();
    pedido.ano = (p.isSet(QStringLiteral("ano")) ? p.value(QStringLiteral("ano")) : anoIni).toInt();
    pedido.exercicio = anoIni;
    if (p.isSet(QStringLiteral("grupo")))
        pedido.grupo = p.value(QStringLiteral("grupo"));
    pedido.pasta = saida;
    if (p.isSet(QStringLiteral("arquivos")))
        pedido.arquivos = p.value(QStringLiteral("arquivos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = true;
    pedido.inicio = data(p, QStringLiteral("inicio"), &ok);
    pedido.fim = data(p, QStringLiteral("fim"), &ok);
    pedido.hoje = p.isSet(QStringLiteral("hoje")) ? data(p, QStringLiteral("hoje"), &ok) : QDate::currentDate();
    if (!ok)
        return falha(QStringLiteral("dates must be yyyy-MM-dd"));

    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    try {
        conexao.Params() =
            ConexaoComConta(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QUVA%1.FDB").arg(anoIni));
        conexao.Open();
    } catch (const vesko::Error &e) {
        return falha(QStringLiteral("Não foi possível abrir o banco de dados: ") + userCause(e));
    }
    std::optional<vesko::db::StatementRecorder> gravador;
    if (p.isSet(QStringLiteral("grava-selecoes")))
        gravador.emplace();
    const vesko::test::SincRunResult r = vesko::test::executaContrata(pedido, conexao);
    if (gravador && !vesko::test::gravaSelecoes(p.value(QStringLiteral("grava-selecoes")), gravador->statements()))
        return falha(QStringLiteral("cannot write ") + p.value(QStringLiteral("grava-selecoes")));
    std::fputs(vesko::test::descreve(r).toUtf8().constData(), stdout);
    return r.erroInesperado.isEmpty() ? 0 : 1;
}
