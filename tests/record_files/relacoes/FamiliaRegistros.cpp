#include "record_files/relacoes/FamiliaRegistros.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/forms/GeraArquivosEntrada.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/ConsultaRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace vesko::test::relacoes;

namespace relacoesregistros {

namespace {

QByteArray le(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The amount field of each record type (the field's place after the type), as the record Parts give
// them: the commitment's, the item's price, the schedule's month amount, the liquidation's, the
// consignation's and its detail's, the payment's, the revenue entry's and its item's, the
// transfer's, the reversals'.
const QHash<QString, int> &camposValor() {
    static const QHash<QString, int> t = {
        {QStringLiteral("1"), 17},  {QStringLiteral("2"), 5},   {QStringLiteral("3"), 4},   {QStringLiteral("4"), 31},
        {QStringLiteral("5"), 13},  {QStringLiteral("6"), 4},   {QStringLiteral("7"), 8},   {QStringLiteral("8"), 8},
        {QStringLiteral("10"), 20}, {QStringLiteral("11"), 28}, {QStringLiteral("12"), 14}, {QStringLiteral("13"), 4},
        {QStringLiteral("14"), 29}, {QStringLiteral("15"), 5},  {QStringLiteral("16"), 5},  {QStringLiteral("17"), 5},
        {QStringLiteral("19"), 5},  {QStringLiteral("24"), 7},  {QStringLiteral("25"), 7},
    };
    return t;
}

QString campo(int n) {
    return QStringLiteral("campo %1").arg(n, 2, 10, QLatin1Char('0'));
}

QString tipoDoArquivo(const QString &arquivo) {
    return arquivo.section(u' ', 1);
}

} // namespace

const std::vector<Variante> &variantes() {
    static const std::vector<Variante> v = [] {
        std::vector<Variante> out;
        out.push_back({"Anual", 0, 0, {}});
        out.push_back({"Meses3a5", 3, 5, {}});
        static const char *nomes[] = {"Opcao1", "Opcao2", "Opcao3", "Opcao4", "Opcao5", "Opcao6", "Opcao7"};
        for (int codigo = 1; codigo <= 7; ++codigo)
            out.push_back({nomes[codigo - 1], 0, 0, {{codigo, true}}});
        out.push_back({"Todas", 0, 0, {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}}});
        return out;
    }();
    return v;
}

QString arquivoDoTipo(const QString &tipo) {
    return QStringLiteral("registro ") + tipo;
}

FamiliaRegistros::FamiliaRegistros() {
    if (!m_tmp.isValid())
        throw vesko::Error(QStringLiteral("Não foi possível criar a pasta da família dos arquivos de registros"));
    m_exe = m_tmp.filePath(QStringLiteral("exe"));
    m_arquivo = m_tmp.filePath(QStringLiteral("saida/registros.csv"));
    for (const QString &p : {m_exe, m_tmp.filePath(QStringLiteral("saida")), m_tmp.filePath(QStringLiteral("dados"))})
        QDir().mkpath(p);
    QFile ini(m_exe + QStringLiteral("/QUVA.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        throw vesko::Error(QStringLiteral("Não foi possível gravar o QUVA.INI da família dos arquivos de registros"));
    ini.write("[QUVA]\r\nAno=2019\r\nCaminho_Base_Dados=" + m_tmp.filePath(QStringLiteral("dados/")).toUtf8() + "\r\n");
    ini.close();
    vesko::paths::setExecutableFolderForTests(m_exe);
    vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
    RegistraArquivosRegistro();
    // A withdrawn file is kept beside the target, so that a relation that changes a withdrawn file is
    // seen too.
    ArquivoRegistrosEmDisco::setGuardaRecusado([](const QString &caminho) { return caminho + QStringLiteral(".recusado"); });
}

FamiliaRegistros::~FamiliaRegistros() {
    ArquivoRegistrosEmDisco::setGuardaRecusado({});
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    vesko::paths::setExecutableFolderForTests({});
    vesko::paths::setExecutableFileNameForTests({});
}

QStringList FamiliaRegistros::partes(const Modo &modo) const {
    // A part is a step: the sources of one step write the same record type (2018's transfers between
    // accounts and between entities are both record 14), and a file of a type is one part's.
    QStringList out;
    const AnoRegistros *ano = AnoRegistros::find(modo.ano);
    const bool consignacao = variantes().at(size_t(modo.bimestre)).opcoes.value(2);
    for (const EtapaAno &etapa : ano->etapas) {
        QStringList nomes;
        for (const FonteAno &f : etapa.fontes)
            if (f.condicao == CondicaoFonte::Sempre || consignacao)
                nomes << f.nome;
        const QString parte = nomes.join(u'+');
        if (!parte.isEmpty() && !out.contains(parte))
            out << parte;
    }
    return out;
}

QString FamiliaRegistros::preparaModo(const Modo &, int) const {
    return {};
}

QString FamiliaRegistros::poeNaExecucao(const Modo &modo, int entidade) const {
    // A run of one entity covers that entity alone, whatever its groups: nothing puts another in it.
    if (modo.alcance != Alcance::Grupo)
        return {};
    return QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) SELECT -1, DB, 1, EMPRESA"
                          " FROM TABEMPRESA WHERE EMPRESA = %1;\n")
        .arg(entidade);
}

Resultado FamiliaRegistros::executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) {
    Resultado out = executaJuntas(modo, banco, partes, grava);
    // The run keeps its one file back for a problem of any step: the records of the other steps are
    // held back with it, though nothing of theirs is missing. Each step's own records are judged by
    // what that step alone does, as the parts are judged apart.
    bool retido = false;
    for (const Arquivo &a : std::as_const(out.arquivos))
        retido |= !a.entregue;
    if (partes.size() < 2 || !retido || !out.falha.isEmpty())
        return out;
    for (const QString &parte : partes) {
        const Resultado sozinha = executaJuntas(modo, banco, {parte}, false);
        for (auto it = sozinha.arquivos.cbegin(); it != sozinha.arquivos.cend(); ++it) {
            auto junto = out.arquivos.find(it.key());
            if (junto == out.arquivos.end())
                continue;
            junto->status = it->status;
            junto->entregue = it->entregue;
            junto->recusado = it->recusado;
        }
    }
    return out;
}

Resultado FamiliaRegistros::executaJuntas(const Modo &modo, const QString &banco, const QStringList &partes,
                                          bool grava) {
    const QString guarda = m_arquivo + QStringLiteral(".recusado");
    QFile::remove(m_arquivo);
    QFile::remove(guarda);
    // The sources of the other parts read nothing and write nothing.
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    QStringList fontes;
    for (const QString &parte : partes)
        fontes << parte.split(u'+');
    for (const QString &fonte : fontesRegistradas())
        if (!fontes.contains(fonte))
            registraFonteRegistros(fonte, {[](ContextoRegistros &ctx) -> LinhaRegistro & {
                                               return ctx.consultas.abre(
                                                   QStringLiteral("SELECT 1 AS NADA FROM RDB$DATABASE WHERE 1 = 0"));
                                           },
                                           [](ContextoRegistros &, const LinhaRegistro &) {}, QString(), QString(), {}});
    const Variante &v = variantes().at(size_t(modo.bimestre));
    geraarquivos::Geracao g;
    g.modo = modo.alcance == Alcance::Entidade  ? geraarquivos::ModoEntidade
             : modo.alcance == Alcance::Grupo   ? geraarquivos::ModoGrupo
                                                : geraarquivos::ModoConsolidado;
    const geraarquivos::Periodo periodo =
        v.mesDe == 0 ? geraarquivos::PeriodoAnual(modo.ano) : geraarquivos::PeriodoMensal(modo.ano, v.mesDe, v.mesAte);
    g.dtIni = periodo.dtIni;
    g.DtFim = periodo.DtFim;
    g.entidade = g.codigo = modo.alcance == Alcance::Consolidado ? QString() : QStringLiteral("1");
    g.mesDe = geraarquivos::Meses().at(v.mesDe == 0 ? 0 : v.mesDe - 1);
    g.mesAte = geraarquivos::Meses().at(v.mesAte == 0 ? 11 : v.mesAte - 1);
    g.caminho = m_arquivo;

    Resultado out;
    vesko::test::FakeDialogService dialogos;
    bool terminou = false;
    {
        std::optional<vesko::db::StatementRecorder> gravador;
        if (grava)
            gravador.emplace();
        try {
            vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
            vesko::db::ConnectionSettings s;
            s.database = banco;
            conexao.Params() = s;
            conexao.Open();
            auto gerador = TGeracaoFactory::GetInstanciaDmGeracao(modo.ano, conexao);
            auto *dm = static_cast<TDmGeraArquivos *>(gerador.get());
            for (int codigo = 1; codigo <= 7; ++codigo)
                dm->OpcoesForcadas.insert(codigo, v.opcoes.value(codigo));
            terminou = geraarquivos::ExecutaGeracao(*dm, conexao, modo.ano, g);
            for (dm->CdsLog.First(); !dm->CdsLog.Eof(); dm->CdsLog.Next())
                out.problemas << dm->CdsLog.FieldByName(u"ARQUIVO")->AsString().trimmed() + QStringLiteral(" | ") +
                                     dm->CdsLog.FieldByName(u"DETALHE")->AsString().trimmed();
        } catch (const vesko::Error &e) {
            out.falha = e.message();
        }
        if (gravador)
            out.leituras = gravador->statements();
    }
    for (const QString &m : dialogos.texts())
        out.problemas << QStringLiteral("MSG ") + m;
    const bool entregue = terminou && QFileInfo::exists(m_arquivo);
    const QByteArray bytes = entregue ? le(m_arquivo) : le(guarda);
    const bool recusado = !entregue && QFileInfo::exists(guarda);
    // The lines of each type, in the file's order.
    QMap<QString, QByteArray> porTipo;
    for (const QByteArray &linha : bytes.split('\n')) {
        if (linha.isEmpty())
            continue;
        const qsizetype barra = linha.indexOf('|');
        const QByteArray tipo = barra < 0 ? linha.trimmed() : linha.left(barra);
        porTipo[QString::fromLatin1(tipo)] += linha + '\n';
    }
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it) {
        Arquivo a;
        a.status = entregue ? 1 : 0;
        a.entregue = entregue;
        a.recusado = recusado;
        a.bytes = *it;
        out.arquivos.insert(arquivoDoTipo(it.key()), a);
    }
    return out;
}

QList<Registro> FamiliaRegistros::registros(const QString &, const QByteArray &bytes) const {
    QList<Registro> out;
    QHash<QString, int> vezes;
    int posicao = 0;
    for (QByteArray bruta : bytes.split('\n')) {
        if (bruta.endsWith('\r'))
            bruta.chop(1);
        if (bruta.isEmpty())
            continue;
        // 2018 files are in the ANSI code page; a byte sequence that is not UTF-8 is read as it.
        QString linha = QString::fromUtf8(bruta);
        if (linha.contains(QChar::ReplacementCharacter))
            linha = vesko::text::fromWin1252(bruta);
        const QStringList campos = linha.split(u'|');
        Registro r;
        r.posicao = ++posicao;
        for (int i = 1; i < campos.size(); ++i)
            r.elementos.append({campo(i), campos[i]});
        const QString chave = campos.value(0) + u':' + campos.value(1);
        const int k = ++vezes[chave];
        r.id = k == 1 ? chave : chave + QStringLiteral("#%1").arg(k);
        out << r;
    }
    return out;
}

bool FamiliaRegistros::valor(const QString &arquivo, const QString &elemento) const {
    const auto it = camposValor().constFind(tipoDoArquivo(arquivo));
    return it != camposValor().constEnd() && elemento == campo(*it);
}

QStringList FamiliaRegistros::registroPorLinha(const QString &arquivo) const {
    // The records written one per row of a table a split makes two: a liquidation and its
    // sub-element (records 5 and 6, one per instalment, see desdobra), a revenue entry's items and a
    // withholding's details (records 13 and 8, one per row of the entry).
    const QString tipo = tipoDoArquivo(arquivo);
    if (tipo == u"8" || tipo == u"13")
        return {QStringLiteral("RECEIT")};
    if (tipo == u"5" || tipo == u"6")
        return {QStringLiteral("VIEWLIQ")};
    if (tipo == u"13")
        return {QStringLiteral("RECEIT")};
    return {};
}

Familia::Desdobra FamiliaRegistros::desdobra(const QString &tabela) const {
    // As in the SINC files: a liquidation is that of one sub-commitment (NUMSUB) of its commitment,
    // whose own row (DESSUB) points at it; split in two, the commitment is liquidated in two
    // instalments, each a sub-commitment of its own, its payments and reversals staying with the first.
    if (tabela == u"VIEWLIQ")
        return {{QStringLiteral("NUMSUB")}, {QStringLiteral("DESSUB")}};
    return {};
}

const std::vector<VazioPermitido> &FamiliaRegistros::vaziosPermitidos() const {
    // Free texts the court takes as the suite holds them (line breaks replaced), empty when empty.
    static const char *const kComoGuardado = "free text, written as the suite holds it (line breaks replaced)";
    static const char *const kDigito = "the number joined with its check digit, a digit not given as empty";
    static const std::vector<VazioPermitido> tabela = {
        {"DESPES.PRODU", "registro 1", "campo 33", kComoGuardado},
        {"DESPES.PRODU", "registro 2", "campo 03", "a commitment without items is its own item, described by its description as stored"},
        {"DESPES.PRODU", "registro 10", "campo 21", kComoGuardado},
        {"DESPES.PRODU", "registro 11", "campo 29", kComoGuardado},
        {"DESPES.PRODU", "registro 15", "campo 06", kComoGuardado},
        {"DESPES.PRODU", "registro 16", "campo 06", kComoGuardado},
        {"DESPESITEM.DESCR", "registro 2", "campo 03", "the item's description as stored"},
        {"ORDPAG_ESTORNO.HISTO", "registro 19", "campo 06", kComoGuardado},
        {"RECEIT_ESTORNO.HISTO", "registro 24", "campo 08", kComoGuardado},
        {"RECEIT_RESTITUICAO.HISTO", "registro 25", "campo 08", kComoGuardado},
        {"TRANSFENTIDADE.HISTO", "registro 14", "campo 30", kComoGuardado},
        {"TRANSFERENCIA.NOME", "registro 14", "campo 30", kComoGuardado},
        {"RECEIT.HISTO", "registro 12", "campo 15", "an entry without history is \"receita diversas\"", "receita diversas"},
        // The paying order's cheque and document kind: "0000" for a cheque without number, the form
        // of payment 3 for any document kind but the cheque's.
        {"CHEQORD.CHEQN", "registro 10", "campo 12", "a payment without cheque number is cheque \"0000\"", "0000"},
        {"CHEQORD.CHEQN", "registro 11", "campo 05", "the cheque number as stored, empty when there is none"},
        {"CHEQORD.TIPODOCFINAN", "registro 10", "campo 05", "any document kind but 2 (cheque) is form of payment 3", "3"},
        {"CHEQORD.TIPODOCFINAN", "registro 11", "campo 04", "any document kind but 2 (cheque) is form of payment 3", "3"},
        {"CHEQORD.TIPODOCFINAN", "registro 10", "campo 12", "a payment other than by cheque is cheque \"0000\"", "0000"},
        // A creditor without a default account: the account typed on the order, "0" when none, its
        // types 1 and 9.
        {"DESFOR_BANCO.PADRAO", "registro 10", "campo 13", "no default account: the bank typed on the order, \"0\" when none", "0"},
        {"DESFOR_BANCO.PADRAO", "registro 10", "campo 14", "no default account: the branch typed on the order, \"0\" when none", "0"},
        {"DESFOR_BANCO.PADRAO", "registro 10", "campo 15", "no default account: the account typed on the order, \"0\" when none", "0"},
        {"DESFOR_BANCO.PADRAO", "registro 10", "campo 17", "no default account: account type 1", "1"},
        {"DESFOR_BANCO.PADRAO", "registro 10", "campo 18", "no default account: movement type 9", "9"},
        {"DESFOR_BANCO.TIPOCONTABANCARIA_MA", "registro 10", "campo 17", "a creditor account without type is type 1", "1"},
        {"DESFOR_BANCO.TIPOCONTAMOV_MA", "registro 10", "campo 18", "a creditor account without movement type is 9", "9"},
        // A paying account without account type is form of payment 2, sent without the account.
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 05", "an account without type is form of payment 2", "2"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 06", "form of payment 2 sends no paying account"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 07", "form of payment 2 sends no paying account"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 08", "form of payment 2 sends no paying account"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 09", "form of payment 2 sends no paying account"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 10", "form of payment 2 sends no paying account"},
        {"DESCON.TIPOCONTABANCARIA_MA", "registro 10", "campo 11", "form of payment 2 sends no paying account"},
        {"DESPES.PRODU", "registro 5", "campo 14", kComoGuardado},
        {"DESPES.PRODU", "registro 7", "campo 09", kComoGuardado},
        {"RECEIT_RESTITUICAO.NUMEROCHEQUE", "registro 25", "campo 05", "the restitution's cheque number as stored"},
        // The check digits of a branch and an account, joined to them with nulls as empty.
        {"DESCON.DVAGENCIA_XML", "registro 10", "campo 07", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DV_CONTA_XML", "registro 10", "campo 08", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DVAGENCIA_XML", "registro 11", "campo 07", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DV_CONTA_XML", "registro 11", "campo 08", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DVAGENCIA_XML", "registro 12", "campo 09", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DV_CONTA_XML", "registro 12", "campo 10", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DVAGENCIA_XML", "registro 14", "campo 10", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DV_CONTA_XML", "registro 14", "campo 11", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DVAGENCIA_XML", "registro 14", "campo 17", kDigito, nullptr, false, nullptr, true},
        {"DESCON.DV_CONTA_XML", "registro 14", "campo 18", kDigito, nullptr, false, nullptr, true},
        // A payment of the court accounts 1138108 and 1138109: an order whose court code is neither
        // a liquidation's ("LQ") nor a commitment's ("NE") goes under the entity's court code and
        // names neither.
        {"ORDPAG.CODIGO_VESKO", "registro 11", "campo 02", "an order without court code goes under the entity's court code",
         nullptr, false, "TABEMPRESA.CODAUDESP"},
        {"ORDPAG.CODIGO_VESKO", "registro 11", "campo 17", "an order without a commitment's court code names no commitment"},
        {"ORDPAG.CODIGO_VESKO", "registro 11", "campo 18", "an order without a liquidation's court code names no liquidation"},
        // An extra-budget payment's creditor account: "001", "0000", "0000" when it has none.
        {"DESFOR_BANCO.BANCO", "registro 11", "campo 21", "the creditor's bank, \"001\" when empty", "001"},
        {"DESFOR_BANCO.AGENCIA", "registro 11", "campo 22", "the creditor's branch, \"0000\" when empty", "0000"},
        {"DESFOR_BANCO.CONTA", "registro 11", "campo 23", "the creditor's account, \"0000\" when empty", "0000"},
        // The liquidation and commitment a withdrawal to the cash pays, as typed on the transfer.
        {"TRANSFERENCIA.LIQ_TCE", "registro 14", "campo 22", "the transfer's liquidation number as typed, empty when none"},
        {"TRANSFERENCIA.EMP_TCE", "registro 14", "campo 23", "the transfer's commitment number as typed, empty when none"},
        // An extra-budget allocation's payment is of a carried-over commitment (2) when the
        // allocation is marked 'S', else of the year (1).
        {"DESDIS.RPROC", "registro 11", "campo 16", "an allocation not marked carried over ('S') pays the year's: 1", "1"},
        {"DESDIS.RPROC", "registro 11", "campo 17", "a payment of the year's names no carried-over commitment"},
    };
    return tabela;
}

QString FamiliaRegistros::foraDaRelacao(const QString &tipo, const QString &tabela) const {
    // Movements known by a number of their own, one row each: two rows of one number are two
    // commitments or orders under one id, not one movement split (an order's splits are its cheques).
    if (tipo == u"divide" && tabela == u"DESPES")
        return QStringLiteral("o empenho é uma linha, conhecida pelo número: dividido, seriam dois empenhos");
    if (tipo == u"divide" && tabela == u"ORDPAG")
        return QStringLiteral("a ordem de pagamento é uma linha, conhecida pelo número; as suas parcelas são os"
                              " cheques (CHEQORD)");
    // An item is its quantity times its unit price: both halved are a quarter of its amount, no split.
    if (tipo == u"divide" && tabela == u"DESPESITEM")
        return QStringLiteral("o item é a quantidade vezes o preço unitário: os dois pela metade não somam o item");
    // A sub-commitment on an order is paid once marked 'S': unmarked (NULL or blank) it is not paid
    // yet, and its payment is no payment of the period.
    // A commitment names its contract by the contract's code: one without it (NULL or blank) has no
    // contract, and its kind and its liquidations' document are the next ones the layouts give.
    if (tabela == u"DESPES.CONTRATO")
        return QStringLiteral("o empenho sem código de contrato não tem contrato: o tipo do empenho e o documento da"
                              " liquidação são os seguintes que o leiaute dá");
    if (tabela == u"SUBORD.COMP")
        return QStringLiteral("o subempenho da ordem é pago quando marcado 'S': sem a marca, ainda não foi pago");
    if ((tipo == u"fora" || tipo == u"dentro") && tabela == u"TABEMPREL")
        return QStringLiteral("a entidade entra nos grupos da execução por TABEMPREL: copiada, a linha a poria na"
                              " execução (\"dentro\" a põe pelo grupo do modo)");
    return {};
}

} // namespace relacoesregistros
