// Files 1 to 6 of 2024 on: the procedures, their results, the bidders and the bidders' sanctions.
// Each merges the suite's purchasing tables (CADLIC, CADLICITACAO) with the procedures typed in the
// program's own tables, under the identifier the court links the files by.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

const QString kSolucaoProcedimento = u"INFORME NO MODULO COMPRAS, LICITAÇÃO, CAD. LICITAÇÃO, ABA 9. TRIBUNAL DE ZADIVA"_s;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;
const QString kSemContratacao = u"('DP', 'DE', 'CR', 'IN', 'AA')"_s;

// The purchasing and typed branches of files 1 and 2, which differ in their modalities and kinds.
QString procedimentos(SincParametros &p, const SincRun &run, bool licitatorio) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    const QString modalidade = licitatorio ? u"NOT IN"_s : u"IN"_s;
    QString sql =
        u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s +
        id(tipo(licitatorio ? Tabela::Licitatorio : Tabela::Contratacao)) + u" AS ID_CONTRATACAO, "_s +
        processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
        txt(u"CAST(C.NUMERO AS INTEGER)"_s, 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
        u" AS ANO, CAST(C.DATAE AS DATE) AS DATAE, "_s +
        txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '12232' ELSE '8666' END"_s, 10) + u" AS LEI, "_s +
        txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '2010' ELSE '1993' END"_s, 10) + u" AS ANOLEI, "_s +
        tipo(licitatorio ? Tabela::Licitatorio : Tabela::Contratacao) + u" AS TIPO, "_s +
        txt(u"COALESCE(CAST(C.AUTORIZACAO_TCE AS INTEGER), 0)"_s, 10) + u" AS CRITERIO, "_s + finalidade() +
        u" AS FINALIDADE, "_s + txt(u"CASE WHEN C.LICIT LIKE '%PREG%' THEN C.LICIT END"_s, 100) +
        u" AS SISTEMA, "_s + txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
        txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) +
        u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, CAST(C.DTREAL AS DATE) AS DTREAL, "_s +
        txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + txt(u"COALESCE(P.SEQUENCIAL, 0)"_s, 50) +
        u" AS ID_PNCP, "_s + txt(u"COALESCE(C.ORCAMENTO_SIGILOSO, 'N')"_s, 1) +
        u" AS SIGILOSO FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
        " LEFT JOIN CADLIC_PNCP P ON P.FK_CADLIC = C.PK_CADLIC JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"
        " WHERE E.EMPRESA IN "_s +
        ent + u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" AND COALESCE(C.CODMOD, L.CODMOD) "_s + modalidade +
        u" (1, 5, 11, 12, 15, 16)"_s + (licitatorio ? u" AND COALESCE(C.CARONA, 'N') <> 'S'"_s : QString()) +
        u" UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s +
        txt(u"P.NUMPROC"_s, 30) + u", "_s + txt(u"P.ANOPROC"_s, 10) + u", "_s + txt(u"P.NUMEDITAL"_s, 20) +
        u", "_s + txt(u"P.ANOEDITAL"_s, 10) + u", P.DTPUBL, "_s + txt(u"COALESCE(P.NUMLEI, 8666)"_s, 10) +
        u", "_s + txt(u"COALESCE(P.ANOLEI, 1993)"_s, 10) + u", "_s + txt(u"P.CODPROC"_s, 2) + u", "_s +
        txt(u"P.CRITERIO"_s, 10) + u", "_s + txt(u"P.FINALIDADE"_s, 10) + u", "_s +
        txt(u"COALESCE(P.PREGAO, '')"_s, 100) + u", "_s + txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s +
        txt(u"P.OBJETO"_s, 400) + u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.DTSESSAO, "_s +
        txt(u"E.CPF_AUTORID"_s, 14) + u", "_s + txt(u"P.ID_PNCP"_s, 50) + u", "_s +
        txt(u"COALESCE(P.SIGILOSO, 'N')"_s, 1) +
        u" FROM VESKO_PROCEDIMENTOS P JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s + ent +
        u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM AND P.CODPROC "_s +
        (licitatorio ? u"NOT IN "_s + kSemContratacao : u"IN ('DP', 'DE', 'IN', 'CR')"_s) + u" ORDER BY 2, 1"_s;
    return sql;
}

// The checks of the procedure files, in their order; one error row per procedure (the first failed).
void checaProcedimento(ContrataArquivo &a, SincWriterShell &s, bool tipoECriterio) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"NUMERO") + u'/' + q.texto(u"ANO");
    if (tipoECriterio && q.texto(u"TIPO").trimmed().isEmpty())
        a.rejeita(s, id, u"TIPO DE PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
    if (q.texto(u"FINALIDADE").trimmed() == u"0")
        a.rejeita(s, id, u"FINALIDADE DO PROCEDIMENTO INVALIDA"_s, kSolucaoProcedimento);
    if (tipoECriterio && q.texto(u"CRITERIO").trimmed() == u"0")
        a.rejeita(s, id, u"CRITERIO DE JULGAMENTO DO PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
    if (q.texto(u"REGIME").trimmed().isEmpty())
        a.rejeita(s, id, u"REGIME DE EXECUCAO DO PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
}

// Kinds whose estimated value the data entry lets be empty.
bool semValorEstimado(const QString &tipo) {
    return tipo == u"DP" || tipo == u"IN" || tipo == u"CR" || tipo == u"AA";
}

QList<SincJsonMembro> membrosProcedimento(ContrataArquivo &a, SincWriterShell &s, bool licitatorio) {
    checaProcedimento(a, s, true);
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    const QString tipo = q.texto(u"TIPO").trimmed();
    QList<SincJsonMembro> m{
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"id_contratacao_pncp"_s,
                ContrataValores::pncp(q.texto(u"CGC"), q.texto(u"ID_PNCP"), q.texto(u"ANO"), u"-1-"_s)),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
        a.texto(u"tipo_procedimento"_s, q.texto(u"TIPO")),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(u"data_publicacao"_s, a.data(q.campo(u"DATAE"))),
        a.texto(u"fundamentacao_legal"_s,
                (q.texto(u"LEI").trimmed() + u'/' + FormataCodigo(q.texto(u"ANOLEI"), 4)).trimmed()),
        a.codigo(s, u"criterio"_s, q.texto(u"CRITERIO"), 2, id),
        a.codigo(s, u"finalidade"_s, q.texto(u"FINALIDADE"), 2, id),
    };
    if (licitatorio && tipo == u"PE")
        m << a.texto(u"sistema_pregao"_s, q.texto(u"SISTEMA"));
    m << a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id)
      << a.texto(u"objeto"_s, ContrataValores::objeto(q.texto(u"OBJETO")))
      << a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")))
      << a.texto(u"data_sessao"_s, a.data(q.campo(u"DTREAL")))
      << a.valor(s, u"valor_estimado"_s, q.campo(u"VALOR"), id, semValorEstimado(tipo));
    if (licitatorio)
        m << a.texto(u"sigiloso"_s, q.texto(u"SIGILOSO"));
    return m;
}

QString adesoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
           txt(u"CAST(C.NUMERO AS INTEGER)"_s, 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
           u" AS ANO, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS DATAE, "_s + finalidade() + u" AS FINALIDADE, "_s +
           txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
           txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) + u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + txt(u"F.INSMF"_s, 20) + u" AS CGC_GESTOR, "_s +
           txt(u"C.CONTROLE_ATA_ORGAO_CARONA"_s, 20) + u" AS NUMATA, "_s + txt(u"C.ANO_ORGAO_CARONA"_s, 10) +
           u" AS ANOATA FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_ORGAO_CARONA"
           " WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" AND C.CARONA = 'S'"
           " UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s +
           txt(u"P.NUMPROC"_s, 30) + u", "_s + txt(u"P.ANOPROC"_s, 10) + u", "_s + txt(u"P.NUMEDITAL"_s, 20) +
           u", "_s + txt(u"P.ANOEDITAL"_s, 10) + u", P.DTADESAO, "_s + txt(u"P.FINALIDADE"_s, 10) + u", "_s +
           txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s + txt(u"P.OBJETO"_s, 400) +
           u", CAST(P.VRINICIAL AS NUMERIC(18,2)), "_s + txt(u"E.CPF_AUTORID"_s, 14) + u", "_s +
           txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA"
           " JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO JOIN DESFOR F ON F.CODIF = O.CODIF"
           " WHERE P.EMPRESA IN "_s +
           ent + u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM AND P.CODPROC = 'AA' AND O.PERFIL = 'N' ORDER BY 2, 13"_s;
}

QList<SincJsonMembro> membrosAdesao(ContrataArquivo &a, SincWriterShell &s) {
    checaProcedimento(a, s, false);
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.codigo(s, u"finalidade"_s, q.texto(u"FINALIDADE"), 2, id),
        a.texto(u"data_adesao"_s, a.data(q.campo(u"DATAE"))),
        a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id),
        a.texto(u"objeto"_s, ContrataValores::objeto(q.texto(u"OBJETO"))),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id, true),
        a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID"))),
        a.texto(u"cnpj_gerenciador"_s, SomenteNumeros(q.texto(u"CGC_GESTOR"))),
        a.texto(u"numero_ata"_s, q.texto(u"NUMATA")),
        a.texto(u"ano_ata"_s, FormataCodigo(q.texto(u"ANOATA"), 4)),
    };
}

QString resultados(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Todas)) +
           u" AS ID_CONTRATACAO, "_s +
           txt(u"CASE C.COMP WHEN '3' THEN 1 WHEN '4' THEN 2 WHEN '5' THEN 3 WHEN '6' THEN 4 WHEN '7' THEN 5 END"_s,
               10) +
           u" AS SITUACAO, CAST(C.DTHOM AS DATE) AS DTHOM, CAST(CAST(C.VALOR1 AS NUMERIC(14,2)) AS NUMERIC(18,2))"
           " AS VALOR, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) +
           u" AS CPF_AUTORID FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.\"RESULT\""_s, 10) +
           u", P.DTRES, CAST(P.VRFINAL AS NUMERIC(18,2)), "_s + txt(u"E.CPF_AUTORID"_s, 14) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s + ent +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 2, 1"_s;
}

QList<SincJsonMembro> membrosResultado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    const QString situacao = FormataCodigo(q.texto(u"SITUACAO"), 1);
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.numero(s, u"tipo_resultado"_s, situacao, id),
        a.texto(u"data_resultado"_s, a.data(q.campo(u"DTHOM"))),
        a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID"))),
        // Only an awarded procedure has a final value to give.
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id, situacao != u"1"),
    };
}

QString licitantes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT DISTINCT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Licitatorio)) +
           u" AS ID_CONTRATACAO, "_s + txt(u"COALESCE(F.ESTRANGEIRO, 'N')"_s, 1) + u" AS ESTRANGEIRO, "_s +
           txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s +
           txt(u"CASE WHEN EXISTS (SELECT 1 FROM CADPRO_FINAL RF WHERE RF.NUMLIC = LF.NUMLIC"
               " AND RF.ULT_SESSAO = LF.SESSAO AND RF.CODIF = LF.CODIF AND TRIM(COALESCE(RF.STATUS, 'C')) = 'C'"
               " AND RF.SUBEM = 1) THEN 'S' ELSE 'N' END"_s,
               1) +
           u" AS VENCEDOR, "_s + txt(u"F.CODIF"_s, 12) +
           u" AS CODIF FROM PROLICS LF JOIN CADLIC_SESSAO S ON S.PK_CADLIC_SESSAO = LF.FK_CADLIC_SESSAO"
           " JOIN CADLIC C ON C.PK_CADLIC = S.FK_CADLIC JOIN DESFOR F ON F.PK_DESFOR = LF.FK_DESFOR"
           " JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"
           " WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND C.CODMOD NOT IN (1, 5, 11, 12, 15, 16) UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"COALESCE(F.ESTRANGEIRO, 'N')"_s, 1) + u", "_s +
           txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"COALESCE(L.VENCEDOR, 'N')"_s, 1) + u", "_s +
           txt(u"F.CODIF"_s, 12) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = L.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE P.EMPRESA IN "_s +
           ent + u" AND P.DTRES BETWEEN :INICIO AND :FIM AND P.CODPROC NOT IN "_s + kSemContratacao +
           u" ORDER BY 2, 4, 5"_s;
}

// A supplier without document has nothing to name it by in the error list: the procedure and the
// supplier's code do.
void checaFornecedor(ContrataArquivo &a, SincWriterShell &s, const QString &id) {
    if (a.q().texto(u"INSMF").trimmed().isEmpty())
        a.rejeita(s, id + u" / "_s + a.q().texto(u"CODIF").trimmed(), u"CPF/CNPJ DO LICITANTE INVALIDO"_s,
                  kSolucaoFornecedor);
}

QList<SincJsonMembro> membrosLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    checaFornecedor(a, s, id);
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"licitante"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"estrangeiro"_s, q.texto(u"ESTRANGEIRO")),
        a.texto(u"vencedor"_s, q.texto(u"VENCEDOR")),
    };
}

QString sancoesLicitante(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, P.ID, F.INSMF, S.CODIF, S.TIPO, S.NUMLEI, S.ANOLEI, S.DTINI, S.DTFIM, S.ESFERA"
           " FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = S.CODIF JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA"
           " WHERE P.EMPRESA IN "_s +
           ent + u" AND S.DTNOTIF BETWEEN :INICIO AND :FIM AND P.CODPROC NOT IN "_s + kSemContratacao +
           u" ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancaoLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID");
    checaFornecedor(a, s, id);
    return {
        a.texto(u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_procedimento"_s, id),
        a.texto(u"licitante"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.codigo(s, u"tipo_sancao"_s, q.texto(u"TIPO"), 1, id),
        a.texto(u"fundamentacao_legal"_s, q.texto(u"NUMLEI") + u'/' + FormataCodigo(q.texto(u"ANOLEI"), 4)),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"DTINI"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"DTFIM"))),
        a.texto(u"amplitude"_s, q.texto(u"ESFERA")),
    };
}

} // namespace

QList<DefinicaoArquivo> arquivos2024Procedimentos() {
    return {
        {u"01. Procedimento-Licitatório"_s, u"procedimento_licitatorio.json"_s, u"1. PROCEDIMENTO LICITATORIO"_s, 1,
         u"PROCEDIMENTO LICITATORIO"_s, [](SincParametros &p, const SincRun &r) { return procedimentos(p, r, true); },
         [](ContrataArquivo &a, SincWriterShell &s) { return membrosProcedimento(a, s, true); }},
        {u"02. Procedimento-Contratação"_s, u"procedimento_contratacao.json"_s, u"2. PROCEDIMENTO CONTRATACAO"_s, 2,
         u"PROCEDIMENTO CONTRATACAO"_s,
         [](SincParametros &p, const SincRun &r) { return procedimentos(p, r, false); },
         [](ContrataArquivo &a, SincWriterShell &s) { return membrosProcedimento(a, s, false); }},
        {u"03. Procedimento-Adesão"_s, u"procedimento_adesao.json"_s, u"3. PROCEDIMENTO ADESAO"_s, 3,
         u"PROCEDIMENTO ADESAO"_s, &adesoes, &membrosAdesao},
        {u"04. Resultado"_s, u"resultado.json"_s, u"4. RESULTADO"_s, 4, u"RESULTADO"_s, &resultados,
         &membrosResultado},
        {u"05. Licitante"_s, u"licitante.json"_s, u"5. LICITANTE"_s, 5, u"LICITANTE"_s, &licitantes,
         &membrosLicitante},
        {u"06. Sanção-Licitante"_s, u"sancao_licitante.json"_s, u"6. SANCAO LICITANTE"_s, 6, u"SANCAO LICITANTE"_s,
         &sancoesLicitante, &membrosSancaoLicitante},
    };
}
