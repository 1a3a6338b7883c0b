/*
 * Runs the SINC-Contrata generation over a database for one year, period and group of entities,
 * and turns the files it writes into records with an id. preparaModo and poeNaExecucao give the
 * SQL that decides which entities the group holds, so it must reach the database before executa
 * asks for that group. executa empties the two output folders, runs, and copies status, bytes,
 * errors and messages into a Resultado, whose bytes registros then parses line by line. Runs of
 * one object share the folders and must not overlap. The tables at the end say which empty members
 * are accepted and which data changes are left out.
 */
#include "sinc_contrata/relacoes/FamiliaContrata.h"

#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataArquivo.h"
#include "support/ContrataHeadlessRun.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using namespace vesko::test::relacoes;

namespace relacoescontrata {

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file, so executa tells a
// delivered file by its existence and not by its content.
QByteArray le(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The members that make a record's id: the entity and what the court links the files by (the
// procedure, the ata, the contract, the agreement, the work), with what tells two records of one of
// them apart (the bidder, the body, the term, the commitment). Each entity numbers its own
// procedures, so two entities of a group may send one identifier.
const QHash<QString, QStringList> &ids() {
    const QString proc = QStringLiteral("cnpj_procedimento"), cont = QStringLiteral("cnpj_contratante");
    const QString ug = QStringLiteral("cnpj_ug");
    // Keyed by layout name, as layoutDe returns it. The members' order is the order of the id's
    // parts in registros, so reordering a list changes the ids. A layout not listed gives an empty
    // list, and its records an empty id.
    static const QHash<QString, QStringList> t = {
        // 2024 on.
        {QStringLiteral("procedimento_licitatorio.json"), {proc, QStringLiteral("id_procedimento")}},
        {QStringLiteral("procedimento_contratacao.json"), {proc, QStringLiteral("id_procedimento")}},
        {QStringLiteral("procedimento_adesao.json"), {proc, QStringLiteral("id_procedimento"), QStringLiteral("cnpj_gerenciador")}},
        {QStringLiteral("licitante.json"), {proc, QStringLiteral("id_procedimento"), QStringLiteral("licitante")}},
        {QStringLiteral("sancao_licitante.json"),
         {proc, QStringLiteral("id_procedimento"), QStringLiteral("licitante"), QStringLiteral("tipo_sancao")}},
        {QStringLiteral("entidade_ata.json"), {proc, QStringLiteral("id_procedimento"), QStringLiteral("cnpj_entidade")}},
        {QStringLiteral("ata_registro.json"),
         {proc, QStringLiteral("id_procedimento"), QStringLiteral("numero_ata"), QStringLiteral("cnpj_gerenciador"),
          QStringLiteral("id_contratacao"), QStringLiteral("numero")}},
        {QStringLiteral("classificacao_ata.json"),
         {proc, QStringLiteral("id_procedimento"), QStringLiteral("numero_ata"), QStringLiteral("licitante")}},
        {QStringLiteral("contrato.json"), {cont, ug, QStringLiteral("id_contrato")}},
        {QStringLiteral("alteracao_contratual.json"), {cont, QStringLiteral("id_contrato"), QStringLiteral("numero_termo")}},
        {QStringLiteral("substitutivo_contrato.json"), {cont, QStringLiteral("id_contrato"), QStringLiteral("numero_empenho")}},
        {QStringLiteral("sancao_contratado.json"),
         {cont, QStringLiteral("id_contrato"), QStringLiteral("contratado"), QStringLiteral("tipo_sancao")}},
        {QStringLiteral("convenio.json"), {QStringLiteral("cnpj_concedente"), QStringLiteral("id_convenio")}},
        {QStringLiteral("alteracao_convenio.json"),
         {QStringLiteral("cnpj_concedente"), QStringLiteral("id_convenio"), QStringLiteral("numero_termo")}},
        {QStringLiteral("obra_inicio.json"), {cont, QStringLiteral("id_obra"), QStringLiteral("id_contrato")}},
        {QStringLiteral("obra_fim.json"), {cont, QStringLiteral("id_obra")}},
        // Before 2024 (resultado.json and contrato.json share their names).
        {QStringLiteral("procedimento.json"), {ug, QStringLiteral("id_contratacao")}},
        {QStringLiteral("resultado.json"), {proc, QStringLiteral("id_procedimento"), QStringLiteral("id_contratacao")}},
        {QStringLiteral("cadastro_orgao.json"),
         {QStringLiteral("id_contratacao"), QStringLiteral("numero"), ug}},
        {QStringLiteral("cadastro_licitante.json"), {QStringLiteral("id_contratacao"), QStringLiteral("cpf_cnpj")}},
        {QStringLiteral("sancao.json"), {QStringLiteral("id_contratacao"), QStringLiteral("cpf_cnpj"), QStringLiteral("tipo")}},
    };
    return t;
}

// A member line: 8 blanks, the key in quotes, a colon, the value (a text in quotes, RFC 8259
// escapes, or a bare number), a comma unless it is the object's last.
std::optional<QPair<QString, QString>> membro(const QString &linha) {
    // The match depends on the exact indentation: a line indented deeper, as inside a nested
    // object, has a blank where the quote is expected and is not taken as a member.
    if (!linha.startsWith(QLatin1String("        \"")))
        return std::nullopt;
    // Worked line: after the blanks, "valor":12.50, has its quote and colon at index 6, so the key
    // is the 5 characters from index 1 and the value starts at index 8, still with its comma.
    const QString corpo = linha.mid(8);
    const qsizetype doisPontos = corpo.indexOf(QLatin1String("\":"));
    if (doisPontos < 0)
        return std::nullopt;
    const QString chave = corpo.mid(1, doisPontos - 1);
    QString valor = corpo.mid(doisPontos + 2);
    // The comma is a separator after a bare value or after the closing quote of a text. A text
    // whose closing quote is missing keeps its final comma, so the damaged value stays as written.
    if (valor.endsWith(u',') && (!valor.startsWith(u'"') || valor.endsWith(QLatin1String("\","))))
        valor.chop(1);
    // Only the bare word is cleared; a text "null" still has its quotes here and keeps its four
    // letters. A bare null and an empty text both come back as an empty value.
    if (valor == u"null")
        valor.clear(); // a number the file sends without value
    else if (valor.startsWith(u'"')) {
        const QJsonDocument d = QJsonDocument::fromJson("[" + valor.toUtf8() + "]");
        if (d.isArray() && d.array().size() == 1)
            valor = d.array().at(0).toString();
    }
    return QPair<QString, QString>{chave, valor};
}

} // namespace

// The two partial periods meet at 31 March and 1 April, so together they cover the year with no
// day in both or in neither. Any value of periodo other than those two gives the whole year.
Datas datasDo(int exercicio, int periodo) {
    switch (periodo) {
    case PrimeiroTrimestre:
        return {QDate(exercicio, 1, 1), QDate(exercicio, 3, 31)};
    case RestoDoAno:
        return {QDate(exercicio, 4, 1), QDate(exercicio, 12, 31)};
    default:
        return {QDate(exercicio, 1, 1), QDate(exercicio, 12, 31)};
    }
}

// Section 3 runs to the end of the name, so underscores inside the layout survive:
// 2024_3112_X_ata_registro.json gives ata_registro.json. A name with fewer than three underscores
// gives an empty string, which finds no entry in ids().
QString layoutDe(const QString &arquivo) {
    // <year>_<ddmm>_<cnpj>_<layout>
    return arquivo.section(u'_', 3);
}

// The year is kept for foraDaRelacao, which gets no Modo. partes and executa read the year of the
// Modo they are given, so the answers agree only while both years lie on the same side of 2024.
FamiliaContrata::FamiliaContrata(int ano) : m_ano(ano) {
    m_exe = m_inst.exe();
    m_saida = m_inst.saida();
    m_recusados = m_inst.recusados();
}

FamiliaContrata::~FamiliaContrata() = default;

QStringList FamiliaContrata::partes(const Modo &modo) const {
    QStringList out;
    for (const DefinicaoArquivo &d : modo.ano < 2024 ? arquivosContrata2022() : arquivosContrata2024())
        out << d.arquivo;
    return out;
}

// Only the single-entity mode needs a group of its own; for the others executa asks for group 1,
// and no SQL is returned.
QString FamiliaContrata::preparaModo(const Modo &modo, int entidade) const {
    if (modo.alcance != Alcance::Entidade)
        return {};
    // Selecting from TABEMPRESA gives both rows the DB of the entity itself. An entity missing
    // from that table inserts nothing and raises no error, which leaves the group empty.
    return QStringLiteral("INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) SELECT -1, DB, %1,"
                          " 'ENTIDADE SÓ' FROM TABEMPRESA WHERE EMPRESA = %2;\n"
                          "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) SELECT -1, DB, %1, EMPRESA"
                          " FROM TABEMPRESA WHERE EMPRESA = %2;\n")
        .arg(kGrupoDaEntidade)
        .arg(entidade);
}

// The group chosen here must match the one executa asks for: with a different number the entity
// would join a group the run does not request.
QString FamiliaContrata::poeNaExecucao(const Modo &modo, int entidade) const {
    return QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) SELECT -1, DB, %1, EMPRESA"
                          " FROM TABEMPRESA WHERE EMPRESA = %2;\n")
        .arg(modo.alcance == Alcance::Entidade ? kGrupoDaEntidade : 1)
        .arg(entidade);
}

// A vesko::Error does not leave this method: its message ends up in falha, and the rest of r keeps
// its initial values because the assignment never happened. Other exceptions reach the caller.
Resultado FamiliaContrata::executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) {
    // Files of an earlier run must go first, or the existence test below would take them for files
    // this run delivered. Only files directly in the two folders are removed; subfolders stay.
    for (const QString &p : {m_saida, m_recusados}) {
        QDir d(p);
        for (const QString &f : d.entryList(QDir::Files))
            d.remove(f);
    }
    // The field is called bimestre, but it is read here as one of the periods of datasDo.
    const Datas datas = datasDo(modo.ano, modo.bimestre);
    vesko::test::ContrataRunRequest pedido;
    pedido.ano = modo.ano;
    pedido.inicio = datas.inicio;
    pedido.fim = datas.fim;
    pedido.grupo = modo.alcance == Alcance::Entidade ? QString::number(kGrupoDaEntidade) : QStringLiteral("1");
    pedido.arquivos = partes;
    pedido.pasta = m_saida;
    // A fixed date instead of the clock's, so the request is the same on whatever day it runs. It
    // is never before fim, whose latest value is this same 31 December.
    pedido.hoje = QDate(modo.ano, 12, 31);
    Resultado out;
    vesko::test::SincRunResult r;
    {
        // Declared outside the try so that it outlives the connection and still exists after a
        // failure; what was recorded up to the error is then copied too.
        std::optional<vesko::db::StatementRecorder> gravador;
        if (grava)
            gravador.emplace();
        try {
            // The connection lives only inside the try, so it is destroyed before the recorded
            // statements are copied and before the output files are read.
            vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
            vesko::db::ConnectionSettings s;
            s.database = banco;
            conexao.Params() = s;
            r = vesko::test::executaContrata(pedido, conexao);
        } catch (const vesko::Error &e) {
            r.erroInesperado = e.message();
        }
        // This has to happen inside the block, because the recorder is destroyed at its end.
        if (gravador)
            out.leituras = gravador->statements();
    }
    // The result follows the status rows and not a listing of the folders: a file on disk that has
    // no row does not appear in it.
    for (const vesko::test::SincStatusRow &s : r.status) {
        Arquivo a;
        a.status = s.codigo;
        a.recusado = s.codigo == int(StatusArquivo::Rejeitado);
        const QString caminho = m_saida + u'/' + s.arquivo;
        // Delivery is decided by the file's presence in the output folder, while recusado comes
        // from the status code; neither is derived from the other. Without delivery the bytes come
        // from the folder of refused files, and are empty if it is not there either.
        a.entregue = QFileInfo::exists(caminho);
        a.bytes = a.entregue ? le(caminho) : le(m_recusados + u'/' + s.arquivo);
        out.arquivos.insert(s.arquivo, a);
    }
    // Trimming makes rows that differ only in outer blanks give the same line.
    for (const SincErrorRow &e : r.erros)
        out.problemas << QStringLiteral("%1 | %2 | %3").arg(e.TIPO.trimmed(), e.ID.trimmed(), e.ERRO.trimmed());
    for (const QString &m : r.mensagens)
        // The closing message says only whether some file had errors; the rows say which.
        if (!m.startsWith(QLatin1String("Arquivos Gerados")) && !m.startsWith(QLatin1String("Nenhum Arquivo")))
            out.problemas << QStringLiteral("MSG ") + m;
    // Holds either what executaContrata put in its result or the message set by the catch above.
    out.falha = r.erroInesperado;
    return out;
}

// Reads by indentation instead of parsing the whole as JSON. The closed records of a file cut
// short are therefore still returned, an object without its closing line is dropped, and a number
// keeps its written digits: 12.50 does not become 12.5.
QList<Registro> FamiliaContrata::registros(const QString &arquivo, const QByteArray &bytes) const {
    const QStringList id = ids().value(layoutDe(arquivo));
    QList<Registro> out;
    Registro atual;
    bool dentro = false;
    int posicao = 0;
    for (const QByteArray &bruta : bytes.split('\n')) {
        QString linha = QString::fromUtf8(bruta);
        // Splitting on the line feed leaves the carriage return of a CRLF file on the line, and
        // the exact comparisons below would then fail.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        // Positions count from 1. An opening line met before the previous record closed starts
        // afresh: the unfinished record is lost, but its position stays counted.
        if (linha == QLatin1String("    {")) {
            dentro = true;
            atual = Registro();
            atual.posicao = ++posicao;
        } else if (dentro && (linha == QLatin1String("    }") || linha == QLatin1String("    },"))) {
            // The outer loop is over the id's members, so the parts follow ids() and not the file:
            // cnpj_contratante A, cnpj_ug B and id_contrato CT-101 give A/B/CT-101 wherever they
            // stand. A member the record lacks adds no part, whereas an empty one leaves an empty
            // part between the slashes.
            QStringList partes;
            for (const QString &e : id)
                for (const auto &m : atual.elementos)
                    if (m.first == e)
                        partes << m.second;
            atual.id = partes.join(u'/');
            out << atual;
            dentro = false;
        } else if (dentro) {
            // Lines that membro does not recognise are skipped and the record stays open. Elements
            // keep the file's order, and a repeated key is kept twice.
            if (const auto m = membro(linha))
                atual.elementos.append(*m);
        }
    }
    return out;
}

// Amounts are told by exact member name, whatever the file, so an amount under a new name has to
// be added here.
bool FamiliaContrata::valor(const QString &, const QString &elemento) const {
    return elemento == u"valor" || elemento == u"valor_estimado" || elemento == u"contrapartida";
}

QStringList FamiliaContrata::registroPorLinha(const QString &) const {
    return {};
}

// Each row ties a source column to the member of a file that may be empty because of it. A member
// with two possible sources has a row for each, as valor_estimado has for CADLIC.VALOR and
// VESKO_PROCEDIMENTOS.VRINICIAL, so a changed exemption must be changed in both.
const std::vector<VazioPermitido> &FamiliaContrata::vaziosPermitidos() const {
    static const char *const kIsentos =
        "the data entry exempts a waiver, an unenforceability, an accreditation and an adhesion (DP, IN, CR, AA) "
        "from it; the files name it missing for every other kind";
    static const std::vector<VazioPermitido> tabela = {
        {"CADLIC.DATAE", "procedimento_contratacao.json", "data_publicacao", kIsentos},
        {"CADLIC.DATAE", "procedimento.json", "data_publicacao", kIsentos},
        {"VESKO_PROCEDIMENTOS.DTPUBL", "procedimento_contratacao.json", "data_publicacao", kIsentos},
        {"VESKO_PROCEDIMENTOS.DTPUBL", "procedimento.json", "data_publicacao", kIsentos},
        {"CADLIC.VALOR", "procedimento_contratacao.json", "valor_estimado", kIsentos},
        {"CADLIC.VALOR", "procedimento.json", "valor_estimado", kIsentos},
        {"VESKO_PROCEDIMENTOS.VRINICIAL", "procedimento_contratacao.json", "valor_estimado", kIsentos},
        {"VESKO_PROCEDIMENTOS.VRINICIAL", "procedimento.json", "valor_estimado", kIsentos},
        {"VESKO_PROCEDIMENTOS.CRITERIO", "procedimento.json", "criterio", kIsentos},
        {"CADLIC.VALOR", "procedimento_adesao.json", "valor",
         "the adhesion's data entry lets its value be empty: the value is the registration's"},
        {"VESKO_PROCEDIMENTOS.VRINICIAL", "procedimento_adesao.json", "valor",
         "the adhesion's data entry lets its value be empty: the value is the registration's"},
        {"CADLIC.VALOR1", "resultado.json", "valor",
         "only an awarded procedure has a final value; the file names it missing for an awarded one"},
        {"VESKO_PROCEDIMENTOS.VRFINAL", "resultado.json", "valor",
         "only an awarded procedure has a final value; the file names it missing for an awarded one"},
        {"CADLIC.DTAUTORIZA_CARONA_RP", "entidade_ata.json", "data_aceite",
         "only a participant accepts a registration; the managing body has no date of acceptance"},
        {"VESKO_SANCOES.DTINI", "sancao_licitante.json", "data_inicio",
         "a warning and a fine (kinds 1 and 2) have no term; kinds 3 to 5 are named without it"},
        {"VESKO_SANCOES.DTFIM", "sancao_licitante.json", "data_fim",
         "a warning and a fine (kinds 1 and 2) have no term; kinds 3 to 5 are named without it"},
        {"VESKO_SANCOES.DTINI", "sancao_contratado.json", "data_inicio",
         "a warning and a fine (kinds 1 and 2) have no term; kinds 3 to 5 are named without it"},
        {"VESKO_SANCOES.DTFIM", "sancao_contratado.json", "data_fim",
         "a warning and a fine (kinds 1 and 2) have no term; kinds 3 to 5 are named without it"},
        {"CONTRATOS.DTPUBL", "contrato.json", "data_publicacao",
         "a contract is reported when it is signed; its extract is published afterwards"},
        {"CONTRATOSADITAMENTO.DTPUBLICACAO", "alteracao_contratual.json", "data_publicacao",
         "an amendment is reported when it is signed; it is published afterwards (its inscription stands in)"},
        {"CONTRATOSADITAMENTO.DATAINSC", "alteracao_contratual.json", "data_publicacao",
         "an amendment is reported when it is signed; it is published afterwards (its inscription stands in)"},
        {"CONTRATOSADITAMENTO.DATAABERTURA", "alteracao_contratual.json", "data_inicio",
         "an amendment that changes no term (a value, a clause) carries none"},
        {"CONTRATOSADITAMENTO.DATAENCERRAMENTO", "alteracao_contratual.json", "data_fim",
         "an amendment that changes no term (a value, a clause) carries none"},
        {"CADCONVADITAMENTO.DATAENCERRAMENTO", "alteracao_convenio.json", "data_fim",
         "an amendment that changes no term (a value) carries none"},
        {"CADOBRA.DATAREC", "obra_fim.json", "data_recebimento",
         "a work completed within the period may not be received yet"},
        {"VESKO_SANCOES.CONTRATO", "sancao.json", "id_contrato", "a sanction without contract has no id_contrato"},
        {"VESKO_SANCOES.FK_CONTRATOS", "sancao.json", "id_contrato", "a sanction without contract has no id_contrato"},
    };
    return tabela;
}

namespace {

// Columns left out of the relations that set a column NULL or blank, each with why.
const QHash<QString, QString> &colunasFora() {
    // Each of these shared texts is what foraDaRelacao returns for its columns, so none may be
    // empty: an empty one would read as a column that is not left out.
    static const QString evento = QStringLiteral(
        "a date that says the event happened (the session, the homologation, the result, the notification, "
        "the start or completion of a work): until it is typed there is nothing of it to report");
    static const QString marca = QStringLiteral(
        "a mark the data entry leaves unticked: NULL or blank reads as the file's default (no adhesion, no secret "
        "budget, no winner, domestic, the managing body, a classified bid)");
    static const QString padrao = QStringLiteral(
        "a code the file gives its stated value when it is not typed (regime 9 not applicable, the law of 1993, the "
        "purpose from the procurement's marks, the portal's sequence 000000 for a procedure not yet published, the "
        "inscription for the publication, the signing for the start)");
    static const QString pertenca = QStringLiteral(
        "the mark that puts the row in the file (the court's contract identifier of a commitment, the contract of a "
        "sanction, the number of an own registration the procurement does not mark as one): without it the row is "
        "something else the file rightly leaves out");
    static const QString ligacao = QStringLiteral(
        "a key of the purchasing module's own rows (a bid's session and supplier, its final result's session, "
        "supplier and place), written by the module with the row and never typed");
    // Keys are TABLE.COLUMN and are matched exactly. No entry depends on the year; the column
    // whose answer does, CONTRATOS.CONTRATO_XML, is handled in foraDaRelacao.
    static const QHash<QString, QString> t = {
        {QStringLiteral("CADLIC.DTREAL"), evento},
        {QStringLiteral("CADLIC.DTHOM"), evento},
        {QStringLiteral("VESKO_PROCEDIMENTOS.DTSESSAO"), evento},
        {QStringLiteral("VESKO_PROCEDIMENTOS.DTRES"), evento},
        {QStringLiteral("VESKO_SANCOES.DTNOTIF"), evento},
        {QStringLiteral("CADOBRA.DATAINI"), evento},
        {QStringLiteral("CADOBRA.DATACON"), evento},
        {QStringLiteral("CADCONV.DATA"), evento},
        {QStringLiteral("CADLIC.CARONA"), marca},
        {QStringLiteral("CADLIC.ORCAMENTO_SIGILOSO"), marca},
        {QStringLiteral("VESKO_PROCEDIMENTOS.SIGILOSO"), marca},
        {QStringLiteral("VESKO_LICITANTES.VENCEDOR"), marca},
        {QStringLiteral("DESFOR.ESTRANGEIRO"), marca},
        {QStringLiteral("VESKO_ORGAOS.PERFIL"), marca},
        {QStringLiteral("CADPRO_FINAL.STATUS"), marca},
        {QStringLiteral("CADLIC.EXECUCAO_OBRA"), padrao},
        {QStringLiteral("VESKO_PROCEDIMENTOS.REGIME"), padrao},
        {QStringLiteral("VESKO_PROCEDIMENTOS.NUMLEI"), padrao},
        {QStringLiteral("VESKO_PROCEDIMENTOS.ANOLEI"), padrao},
        {QStringLiteral("CADLIC.TIPOOBJETOTCE"), padrao},
        {QStringLiteral("VESKO_PROCEDIMENTOS.ID_PNCP"), padrao},
        {QStringLiteral("CONTRATOSADITAMENTO.DTPUBLICACAO"), padrao},
        {QStringLiteral("CADCONVADITAMENTO.DATAINSC"), padrao},
        {QStringLiteral("DESPES.CONTRATO_TCE"), pertenca},
        {QStringLiteral("VESKO_SANCOES.CONTRATO"), pertenca},
        {QStringLiteral("VESKO_SANCOES.FK_CONTRATOS"), pertenca},
        {QStringLiteral("CADLIC.CONTROLE_ATA_RP"), pertenca},
        {QStringLiteral("PROLICS.CODIF"), ligacao},
        {QStringLiteral("PROLICS.SESSAO"), ligacao},
        {QStringLiteral("CADPRO_FINAL.CODIF"), ligacao},
        {QStringLiteral("CADPRO_FINAL.ULT_SESSAO"), ligacao},
        {QStringLiteral("CADPRO_FINAL.SUBEM"), ligacao},
    };
    return t;
}

} // namespace

// Returns the reason a kind of change is left out for a table or column, or an empty string when
// it is not. tabela is a bare table name for fora, dentro and divide, but TABLE.COLUMN for the
// kinds that empty a column. So vazio on CADLIC.DTHOM returns the text about events, while vazio
// on CADLIC.VALOR returns nothing and relies on vaziosPermitidos.
QString FamiliaContrata::foraDaRelacao(const QString &tipo, const QString &tabela) const {
    if ((tipo == u"fora" || tipo == u"dentro") && tabela == u"TABEMPREL")
        return QStringLiteral("a entidade entra nos grupos da execução por TABEMPREL: copiada, a linha a poria na"
                              " execução (\"dentro\" a põe pelo grupo do modo)");
    // A procurement, a contract, an agreement, an amendment and a work are one document each: a second
    // row under their numbers is the register typed twice, which "duplica" covers for the registers the
    // files list, and the duplicate the files name for the others.
    static const QStringList documentos = {QStringLiteral("CADLIC"), QStringLiteral("CONTRATOS"),
                                           QStringLiteral("CADCONV"), QStringLiteral("CONTRATOSADITAMENTO"),
                                           QStringLiteral("CADCONVADITAMENTO"), QStringLiteral("CADOBRA")};
    // A table outside the list matches none of the later tests either, so dividing its rows gets
    // the empty answer at the end.
    if (tipo == u"divide" && documentos.contains(tabela))
        return QStringLiteral("um documento por linha: a segunda linha sob o seu número é um cadastro em duplicidade");
    if (tipo == u"nulo" || tipo == u"nulo1" || tipo == u"vazio" || tipo == u"brancos") {
        // Before 2024 the contract's procurement is the link typed in the contract module when there is
        // one, else the one its process gives (from 2024 the typed link is the only one, and named).
        if (m_ano < 2024 && tabela == u"CONTRATOS.CONTRATO_XML")
            return QStringLiteral("o vínculo digitado no módulo de contratos, e sem ele o identificador da licitação "
                                  "do processo do contrato");
        // A column without an entry gives an empty string. That is the answer for
        // CONTRATOS.CONTRATO_XML from 2024 on, when the test above no longer holds.
        return colunasFora().value(tabela);
    }
    // Kinds not tested above, such as duplica, are left out for no table.
    return {};
}

} // namespace relacoescontrata
