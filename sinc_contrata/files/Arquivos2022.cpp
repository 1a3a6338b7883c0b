// The seven SINC-Contrata files of the years before 2024: procedures, results, price-registration
// records, their bodies, the bidders, the contracts and the sanctions. Every error row of these files
// carries SEQ 4.
#include "sinc_contrata/files/ContrataArquivo.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

constexpr int kSeq = 4;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;
const QString kTipo = tipo(Tabela::Ano2022, u"C.CODMOD"_s);
const QString kAta = antesDaBarra(u"COALESCE(C.CONTROLE_ATA_ORGAO_CARONA, C.CONTROLE_ATA_RP)"_s);

bool contratacaoDireta(const QString &tipo) {
    return tipo == u"DP" || tipo == u"IN";
}

QString procedimentos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s +
           processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
           txt(u"CAST(C.NUMERO AS INTEGER)"_s, 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
           u" AS ANO, CAST(C.DATAE AS DATE) AS DATAE, "_s +
           txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '12232' ELSE '8666' END"_s, 10) + u" AS LEI, "_s +
           txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '2010' ELSE '1993' END"_s, 10) + u" AS ANOLEI, "_s + kTipo +
           u" AS TIPO, "_s + txt(u"COALESCE(CAST(C.AUTORIZACAO_TCE AS INTEGER), 0)"_s, 10) + u" AS CRITERIO, "_s +
           finalidade() + u" AS FINALIDADE, "_s + txt(u"CASE WHEN C.LICIT LIKE '%PREG%' THEN C.LICIT END"_s, 100) +
           u" AS SISTEMA, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS ADESAO, "_s +
           txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
           txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) +
           u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, CAST(C.DTREAL AS DATE) AS DTREAL, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) +
           u" AS CPF_AUTORID FROM CADLIC C JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMPROC"_s, 30) + u", "_s + txt(u"P.ANOPROC"_s, 10) + u", "_s +
           txt(u"P.NUMEDITAL"_s, 20) + u", "_s + txt(u"P.ANOEDITAL"_s, 10) + u", P.DTPUBL, "_s +
           txt(u"COALESCE(P.NUMLEI, 8666)"_s, 10) + u", "_s + txt(u"COALESCE(P.ANOLEI, 1993)"_s, 10) + u", "_s +
           txt(u"P.CODPROC"_s, 2) + u", "_s + txt(u"P.CRITERIO"_s, 10) + u", "_s + txt(u"P.FINALIDADE"_s, 10) +
           u", "_s + txt(u"COALESCE(P.PREGAO, '')"_s, 100) + u", P.DTADESAO, "_s +
           txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s + txt(u"P.OBJETO"_s, 400) +
           u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.DTSESSAO, "_s + txt(u"E.CPF_AUTORID"_s, 14) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE E.EMPRESA IN "_s + ent +
           u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM ORDER BY 2, 1"_s;
}

QList<SincJsonMembro> membrosProcedimento(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    const QString tipo = q.texto(u"TIPO").trimmed();
    const QString erroId = q.texto(u"NUMERO") + u'/' + q.texto(u"ANO");
    const QString solucao = u"INFORME NO MODULO COMPRAS, LICITAÇÃO, CAD. LICITAÇÃO, ABA 9. TRIBUNAL DE ZADIVA"_s;
    if (tipo.isEmpty())
        a.rejeita(s, erroId, u"TIPO DE PROCEDIMENTO INVALIDO"_s, solucao);
    if (q.texto(u"FINALIDADE").trimmed() == u"0")
        a.rejeita(s, erroId, u"FINALIDADE DO PROCEDIMENTO INVALIDA"_s, solucao);
    if (q.texto(u"CRITERIO").trimmed() == u"0" && !contratacaoDireta(tipo))
        a.rejeita(s, erroId, u"CRITERIO DE JULGAMENTO DO PROCEDIMENTO INVALIDO"_s, solucao);
    if (q.texto(u"REGIME").trimmed().isEmpty())
        a.rejeita(s, erroId, u"REGIME DE EXECUCAO DO PROCEDIMENTO INVALIDO"_s, solucao);

    const bool direta = contratacaoDireta(tipo);
    QList<SincJsonMembro> m{
        a.texto(u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"id_contratacao"_s, id),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
    };
    if (!direta)
        m << a.texto(u"data_publicacao"_s, a.data(q.campo(u"DATAE")));
    m << a.numero(s, u"numero_lei"_s, q.texto(u"LEI").trimmed(), id)
      << a.codigo(s, u"ano_lei"_s, q.texto(u"ANOLEI"), 4, id)
      << a.texto(u"cod_procedimento"_s, q.texto(u"TIPO"));
    if (!direta)
        m << a.numero(s, u"criterio"_s, q.texto(u"CRITERIO"), id);
    m << a.numero(s, u"finalidade"_s, q.texto(u"FINALIDADE"), id);
    if (tipo == u"PE")
        m << a.texto(u"sistema_pregao"_s, q.texto(u"SISTEMA"));
    if (tipo == u"AA")
        m << a.texto(u"data_adesao"_s, a.data(q.campo(u"ADESAO")));
    m << a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id)
      << a.texto(u"objeto"_s, ContrataValores::objeto(q.texto(u"OBJETO")));
    if (!direta)
        m << a.valor(s, u"valor_estimado"_s, q.campo(u"VALOR"), id, tipo == u"CR" || tipo == u"AA")
          << a.texto(u"data_sessao"_s, a.data(q.campo(u"DTREAL")));
    m << a.texto(u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")));
    return m;
}

QString resultados(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + kTipo + u" AS TIPO, "_s +
           txt(u"CASE C.COMP WHEN '3' THEN 1 WHEN '4' THEN 2 WHEN '5' THEN 3 WHEN '6' THEN 4 WHEN '7' THEN 5 END"_s,
               10) +
           u" AS SITUACAO, CAST(C.DTHOM AS DATE) AS DTHOM,"
           " CAST(CAST(C.VALOR1 AS NUMERIC(14,2)) AS NUMERIC(18,2)) AS VALOR"
           " FROM CADLIC C JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" AND C.COMP IN ('3', '4', '5', '6', '7') UNION SELECT "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.CODPROC"_s, 2) + u", "_s + txt(u"P.\"RESULT\""_s, 10) +
           u", P.DTRES, CAST(P.VRFINAL AS NUMERIC(18,2)) FROM VESKO_PROCEDIMENTOS P WHERE P.EMPRESA IN "_s + ent +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 3"_s;
}

QList<SincJsonMembro> membrosResultado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    const QString situacao = FormataCodigo(q.texto(u"SITUACAO"), 1);
    QList<SincJsonMembro> m{
        a.texto(u"id_contratacao"_s, id),
        a.numero(s, u"licitacao"_s, situacao, id),
        a.texto(u"data"_s, a.data(q.campo(u"DTHOM"))),
    };
    if (situacao == u"1")
        m << a.valor(s, u"valor"_s, q.campo(u"VALOR"), id);
    return m;
}

QString atas(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + txt(kAta, 20) + u" AS ATA, "_s +
           txt(u"COALESCE(C.ANO_ORGAO_CARONA, C.PROCESSO_ANO)"_s, 10) +
           u" AS ANOATA, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR,"
           " COALESCE(C.DT_ATA_ORGAO_CARONA, CAST(C.DTREAL AS DATE)) AS INICIO,"
           " DATEADD(365 DAY TO COALESCE(C.DT_ATA_ORGAO_CARONA, CAST(C.DTREAL AS DATE))) AS FIM"
           " FROM CADLIC C JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND COALESCE(C.CONTROLE_ATA_ORGAO_CARONA, C.CONTROLE_ATA_RP) <> '' UNION SELECT "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.VIGENI, P.VIGENF FROM VESKO_PROCEDIMENTOS P"
           " WHERE P.EMPRESA IN "_s +
           ent + u" AND P.NUMATA <> '' AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 2"_s;
}

QList<SincJsonMembro> membrosAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    return {
        a.texto(u"id_contratacao"_s, id),
        a.texto(u"numero"_s, q.texto(u"ATA")),
        a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"INICIO"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"FIM"))),
    };
}

QString orgaos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + txt(kAta, 20) + u" AS ATA, "_s +
           txt(u"COALESCE(C.ANO_ORGAO_CARONA, C.PROCESSO_ANO)"_s, 10) + u" AS ANOATA, "_s +
           txt(u"COALESCE(F.INSMF, E.CGC)"_s, 20) + u" AS CGC, "_s +
           txt(u"CASE WHEN C.CARONA = 'S' THEN 'P' ELSE 'G' END"_s, 1) +
           u" AS PERFIL FROM CADLIC C JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"
           " LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_ORGAO_CARONA WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" AND C.CONTROLE_ATA_RP <> '' UNION SELECT "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"O.PERFIL"_s, 1) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = O.CODIF WHERE P.EMPRESA IN "_s +
           ent + u" AND P.NUMATA <> '' AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 4"_s;
}

QList<SincJsonMembro> membrosOrgao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    if (SomenteNumeros(q.texto(u"CGC")).isEmpty())
        a.rejeita(s, q.texto(u"ATA") + u'/' + q.texto(u"ANOATA"), u"CNPJ DO ORGAO INVALIDO"_s, kSolucaoFornecedor);
    return {
        a.texto(u"id_contratacao"_s, id),
        a.texto(u"numero"_s, q.texto(u"ATA")),
        a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id),
        a.texto(u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"perfil"_s, q.texto(u"PERFIL")),
    };
}

QString licitantes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT DISTINCT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + kTipo + u" AS TIPO, "_s +
           txt(u"COALESCE(C.CONTROLE_ATA_ORGAO_CARONA, C.CONTROLE_ATA_RP)"_s, 20) + u" AS ATA, "_s +
           txt(u"COALESCE(C.ANO_ORGAO_CARONA, C.PROCESSO_ANO)"_s, 10) + u" AS ANOATA, "_s +
           txt(u"COALESCE(F.ESTRANGEIRO, 'N')"_s, 1) + u" AS ESTRANGEIRO, "_s + txt(u"F.INSMF"_s, 20) +
           u" AS INSMF FROM CADLIC C JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"
           " JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC JOIN CONTRATOS T ON T.NUMLIC = L.NLICITACAO"
           " JOIN DESFOR F ON F.CODIF = T.CODIF WHERE E.EMPRESA IN "_s +
           ent + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" UNION SELECT "_s + txt(u"P.ID"_s, 40) + u", "_s +
           txt(u"P.CODPROC"_s, 2) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) + u", "_s +
           txt(u"COALESCE(F.ESTRANGEIRO, 'N')"_s, 1) + u", "_s + txt(u"F.INSMF"_s, 20) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = L.CODIF WHERE P.EMPRESA IN "_s +
           ent + u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 6"_s;
}

QList<SincJsonMembro> membrosLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    if (q.texto(u"INSMF").trimmed().isEmpty())
        a.rejeita(s, q.texto(u"ATA") + u'/' + q.texto(u"ANOATA"), u"CPF/CNPJ DO LICITANTE INVALIDO"_s,
                  kSolucaoFornecedor);
    QList<SincJsonMembro> m{
        a.texto(u"id_contratacao"_s, id),
        a.texto(u"estrangeiro"_s, q.texto(u"ESTRANGEIRO")),
        a.texto(u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF"))),
    };
    if (q.texto(u"TIPO").trimmed() == u"AA")
        m << a.texto(u"numero"_s, q.texto(u"ATA"))
          << a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id);
    return m;
}

QString contratos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, "_s + processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, T.CODIGO, T.ANO AS ANOCONTRATO, COALESCE(T.CONTRATO_XML, "_s +
           id(kTipo) + u") AS ID_CONTRATACAO, "_s + kTipo +
           u" AS TIPO, C.PK_CADLIC, T.GANTOR, F.INSMF, T.OBJETO, T.DTASSI, T.VIGENI, T.VIGENF, T.VALCON"
           " FROM CONTRATOS T JOIN CADLICITACAO L ON L.NLICITACAO = T.NUMLIC"
           " LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"
           " JOIN DESFOR F ON F.CODIF = T.CODIF WHERE E.EMPRESA IN "_s +
           ent + u" AND (T.DTASSI BETWEEN :INICIO AND :FIM OR T.DTASSI IS NULL) ORDER BY T.PK_CONTRATOS"_s;
}

// A contract of a procurement is named by the procurement's kind, its number and year; one without
// procurement by its identifier in the contracts system.
QString idContrato(const SincConsulta &q) {
    const auto numero = ContrataValores::numeroAntesDaBarra(q.texto(u"CODIGO"));
    return q.nulo(u"PK_CADLIC") ? q.texto(u"GANTOR")
                                : q.texto(u"TIPO").trimmed() + QString::number(numero.value_or(0)) +
                                      QString::number(q.inteiro(u"ANOCONTRATO"));
}

bool contratoAssinado(ContrataArquivo &a, SincWriterShell &s) {
    return a.assinado(s, idContrato(a.q()), a.q().texto(u"CODIGO"));
}

QList<SincJsonMembro> membrosContrato(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString codigo = q.texto(u"CODIGO");
    const auto numero = ContrataValores::numeroAntesDaBarra(codigo);
    const QString id = idContrato(q);
    if (!numero)
        a.rejeita(s, codigo.trimmed(), u"NUMERO DO CONTRATO INVALIDO"_s,
                  u"INFORME NO MODULO CONTRATOS O NUMERO DO CONTRATO SOMENTE COM ALGARISMOS ANTES DA \"/\""_s);
    return {
        a.texto(u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(u"numero_processo"_s, q.texto(u"PROCESSO")),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.numero(s, u"numero_contrato"_s, numero ? QString::number(*numero) : QString(), id),
        a.codigo(s, u"ano_contrato"_s, q.texto(u"ANOCONTRATO"), 4, id),
        a.texto(u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO")),
        a.texto(u"id_contrato"_s, id),
        a.texto(u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO"))),
        a.texto(u"tipo"_s, u"1"_s),
        a.texto(u"data_assinatura"_s, a.data(q.campo(u"DTASSI"))),
        a.texto(u"data_inicio"_s, a.data(q.campo(u"VIGENI"))),
        a.texto(u"data_fim"_s, a.data(q.campo(u"VIGENF"))),
        a.valor(s, u"valor"_s, q.campo(u"VALCON"), id),
    };
}

QString sancoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT P.ID AS ID_CONTRATACAO, P.CODPROC, C.CODIGO AS CONTRATO, C.ANO AS ANOCONTRATO, F.INSMF,"
           " S.TIPO, S.NUMLEI AS LEI, S.ANOLEI, S.DTNOTIF AS NOTIFICACAO, S.DTINI AS INICIO, S.DTFIM AS FIM,"
           " S.ESFERA FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"
           " JOIN DESFOR F ON F.CODIF = S.CODIF LEFT JOIN CONTRATOS C ON "_s + contratoDaSancao(u"C"_s) +
           u" WHERE P.EMPRESA IN "_s +
           ent + u" AND S.DTNOTIF BETWEEN :INICIO AND :FIM ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = q.texto(u"ID_CONTRATACAO");
    // The contract as typed before its "/" and its year; "00" is a sanction without contract.
    const QString contrato = q.texto(u"CONTRATO");
    const qsizetype barra = contrato.indexOf(u'/');
    QString numero = (barra < 0 ? contrato : contrato.left(barra)).trimmed();
    if (q.nulo(u"CONTRATO"))
        numero = u"0"_s;
    const QString idContrato = numero + QString::number(q.inteiro(u"ANOCONTRATO"));
    const QString tipo = q.texto(u"TIPO").trimmed();
    const bool comPrazo = tipo == u"3" || tipo == u"4" || tipo == u"5";
    QList<SincJsonMembro> m{a.texto(u"id_contratacao"_s, id)};
    if (idContrato != u"00")
        m << a.texto(u"id_contrato"_s, q.texto(u"CODPROC").trimmed() + idContrato);
    m << a.texto(u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF"))) << a.numero(s, u"tipo"_s, tipo, id)
      << a.numero(s, u"numero_lei"_s, q.texto(u"LEI"), id)
      << a.codigo(s, u"ano_lei"_s, q.texto(u"ANOLEI"), 4, id)
      << a.texto(u"data_notificacao"_s, a.data(q.campo(u"NOTIFICACAO")));
    if (comPrazo)
        m << a.texto(u"data_inicio"_s, a.data(q.campo(u"INICIO"))) << a.texto(u"data_fim"_s, a.data(q.campo(u"FIM")));
    m << a.texto(u"amplitude"_s, q.texto(u"ESFERA"));
    return m;
}

} // namespace

const QList<DefinicaoArquivo> &arquivosContrata2022() {
    static const QList<DefinicaoArquivo> lista = {
        {u"01. Procedimentos"_s, u"procedimento.json"_s, u"1. PROCEDIMENTOS"_s, kSeq, u"PROCEDIMENTOS"_s,
         &procedimentos, &membrosProcedimento},
        {u"02. Resultados"_s, u"resultado.json"_s, u"2. RESULTADOS"_s, kSeq, u"RESULTADOS"_s, &resultados,
         &membrosResultado},
        {u"03. Atas de Registro"_s, u"ata_registro.json"_s, u"3. ATAS DE REGISTRO"_s, kSeq, u"ATAS DE REGISTRO"_s,
         &atas, &membrosAta},
        {u"04. Cadastro de Órgãos"_s, u"cadastro_orgao.json"_s, u"4. CADASTRO DE ORGAOS"_s, kSeq, u"ORGAOS"_s,
         &orgaos, &membrosOrgao},
        {u"05. Cadastro de Licitantes"_s, u"cadastro_licitante.json"_s, u"5. CADASTRO DE LICITANTES"_s, kSeq,
         u"LICITANTES"_s, &licitantes, &membrosLicitante},
        {u"06. Contratos"_s, u"contrato.json"_s, u"6. CONTRATOS"_s, kSeq, u"CONTRATOS"_s, &contratos,
         &membrosContrato, &contratoAssinado},
        {u"07. Sanção"_s, u"sancao.json"_s, u"7. SANÇÕES"_s, kSeq, u"SANCOES"_s, &sancoes, &membrosSancao},
    };
    return lista;
}
