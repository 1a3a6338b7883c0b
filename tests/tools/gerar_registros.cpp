// gerar_registros: runs a 2018-2020 record-file generation headless, as the generation form's
// "Gerar Arquivos" would, and prints what the user would have seen. For tests and measurements; not
// part of the program.
//
//   gerar_registros --ini <QUVA.INI> --saida <file>
//                   [--ano <year>] [--mes-de <1-12> [--mes-ate <1-12>] | --anual]
//                   [--entidade <code> | --grupo <code> | --consolidado] [--opcao <code>=S|N ...]
//
// The installation is the one QUVA.INI describes (its folder stands for the executable's folder),
// the database the fiscal year's accounting database it names; --ano chooses the generator (default:
// the INI's Ano). Default period: the whole year. The run goes the form's way: its input validation,
// the checks of the registrations (entity types, and in 2019 the court's codes of the natures), the
// log and summary made anew, the generation. Output, one per line: "MSG <text>" for every message
// shown (a finished run ends with the form's closing question, whose summary the tool prints),
// "LOG <ARQUIVO> | <DETALHE>" for every validation-log row, "RESUMO <TIPO> | <DETALHE> | <VALOR> |
// <QTD>" for every summary row. Exit code 0 when the file was written, 3 when the input or a check
// stopped the run, 1 for an error of the run, 2 for a wrong command line.
#include "core/errors/DatabaseCauses.h"
#include "core/errors/TrataErros.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "support/RegistrosHeadlessRun.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

int falha(const QString &texto) {
    std::fprintf(stderr, "gerar_registros: %s\n", texto.toUtf8().constData());
    return 2;
}

void imprime(const QString &linha) {
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Runs a 2018-2020 record-file generation headless."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("ini"), QStringLiteral("QUVA.INI of the installation."), QStringLiteral("file")},
        {QStringLiteral("ano"), QStringLiteral("Generator year (default: the INI's Ano)."), QStringLiteral("year")},
        {QStringLiteral("mes-de"), QStringLiteral("First month."), QStringLiteral("1-12")},
        {QStringLiteral("mes-ate"), QStringLiteral("Last month (default: the first)."), QStringLiteral("1-12")},
        {QStringLiteral("anual"), QStringLiteral("The whole year (the default).")},
        {QStringLiteral("entidade"), QStringLiteral("One entity."), QStringLiteral("code")},
        {QStringLiteral("grupo"), QStringLiteral("An entity group."), QStringLiteral("code")},
        {QStringLiteral("consolidado"), QStringLiteral("All entities (the default).")},
        {QStringLiteral("saida"), QStringLiteral("Output file."), QStringLiteral("file")},
        {QStringLiteral("opcao"), QStringLiteral("An option over ZIRAD_PARAM."), QStringLiteral("code=S|N")},
    });
    p.process(app);

    const QString ini = p.value(QStringLiteral("ini"));
    if (ini.isEmpty() || !QFileInfo(ini).isFile())
        return falha(QStringLiteral("--ini must name an existing QUVA.INI"));
    const QString saida = p.value(QStringLiteral("saida"));
    if (saida.isEmpty() || !QFileInfo(QFileInfo(saida).absolutePath()).isDir())
        return falha(QStringLiteral("--saida must name a file in an existing folder"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        vesko::test::useOwnFirebirdLock();
    vesko::paths::setExecutableFolderForTests(QFileInfo(ini).absolutePath());

    const QString anoIni = AnoDoQuvaIni();
    const int ano = (p.isSet(QStringLiteral("ano")) ? p.value(QStringLiteral("ano")) : anoIni).toInt();
    geraarquivos::Modo modo = geraarquivos::ModoConsolidado;
    QString codigo;
    if (p.isSet(QStringLiteral("entidade"))) {
        modo = geraarquivos::ModoEntidade;
        codigo = p.value(QStringLiteral("entidade"));
    } else if (p.isSet(QStringLiteral("grupo"))) {
        modo = geraarquivos::ModoGrupo;
        codigo = p.value(QStringLiteral("grupo"));
    }
    int mesDe = 1, mesAte = 12;
    if (p.isSet(QStringLiteral("mes-de"))) {
        mesDe = p.value(QStringLiteral("mes-de")).toInt();
        mesAte = p.isSet(QStringLiteral("mes-ate")) ? p.value(QStringLiteral("mes-ate")).toInt() : mesDe;
        if (mesDe < 1 || mesDe > 12 || mesAte < mesDe || mesAte > 12)
            return falha(QStringLiteral("--mes-de and --mes-ate must be 1 to 12, in order"));
    }

    RegistraArquivosRegistro();
    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    try {
        conexao.Params() =
            ConexaoComConta(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QUVA%1.FDB").arg(anoIni));
        conexao.Open();
    } catch (const vesko::Error &e) {
        return falha(QStringLiteral("Não foi possível abrir o banco de dados: ") + userCause(e));
    }
    vesko::test::RegistrosRunRequest pedido;
    pedido.ano = ano;
    pedido.modo = modo;
    pedido.codigo = codigo;
    pedido.mensal = p.isSet(QStringLiteral("mes-de"));
    pedido.mesDe = mesDe;
    pedido.mesAte = mesAte;
    pedido.saida = saida;
    for (const QString &o : p.values(QStringLiteral("opcao"))) {
        const QStringList partes = o.split(u'=');
        if (partes.size() != 2)
            return falha(QStringLiteral("--opcao takes <code>=S or <code>=N"));
        pedido.opcoes.insert(partes[0].toInt(), partes[1] == QLatin1String("S"));
    }
    vesko::test::RegistrosRunResult r;
    try {
        r = vesko::test::executaRegistros(pedido, conexao);
    } catch (const vesko::Error &e) {
        return falha(e.message());
    }
    for (const QString &linha : std::as_const(r.linhas))
        imprime(linha);
    return r.codigo;
}
