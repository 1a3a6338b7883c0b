// The seven SINC-Contrata files of the years before 2024: procedures, results, price-registration
// records, their bodies, the bidders, the contracts and the sanctions. Every error row of these files
// carries SEQ 4.
#include "sinc_contrata/files/ContrataArquivo.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

constexpr int kSeq = 4;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;
// The kind of a purchasing row as one SQL expression. The builders select it as TIPO and also pass
// it to id() for the contracting identifier, so a change to the mapping reaches both columns
// together.
const QString kTipo = tipo(Tabela::Ano2022, u"C.CODMOD"_s);
// The expressions for the registration's number and year are shared by the atas, orgaos and
// licitantes statements. A record of one file therefore carries the same number and year as its
// counterpart in the other two; change them here and not inside a single query.
const QString kAta = numeroDaAta();
const QString kAnoAta = daAta(u"C.ANO_ORGAO_CARONA"_s, u"C.PROCESSO_ANO"_s);
// The label handed to referencia() for rows typed in VESKO_PROCEDIMENTOS. A procedure with key 12
// gives "PROCEDIMENTO 12", which tells it apart from a purchasing row in REF.
const QString kTipado = u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s;

// A procurement without entity belongs to every run (whose files it would join under any entity):
// the files that carry no entity's document name it.
const QString kSemEntidade = u"CAST(CASE WHEN C.EMPRESA IS NULL THEN 'S' ELSE 'N' END AS VARCHAR(1))"_s;

// Reads SEMENTIDADE from the current row, so it may be called just for a statement that selects
// that column, as resultados and atas do. Their typed halves select a constant 'N', since
// daExecucao() there works on the procedure's own EMPRESA, and so the rejection concerns
// purchasing rows. The licitantes statement reports the same gap through its FALTA column instead.
void checaEntidade(ContrataArquivo &a, SincWriterShell &s, const QString &id) {
    if (a.q().texto(u"SEMENTIDADE") == u"S")
        a.rejeita(s, id, u"ENTIDADE DA LICITACAO NAO INFORMADA"_s, u"INFORME NO MODULO COMPRAS A ENTIDADE DA LICITACAO"_s);
}

// The comparison is exact, so the caller must pass a trimmed code. An empty kind is not direct:
// such a row is rejected for its kind and still gets the members of a competitive procedure.
bool contratacaoDireta(const QString &tipo) {
    return tipo == u"DP" || tipo == u"IN";
}

// Builds the statement for procedimento.json from two sources, the purchasing rows of CADLIC and
// the procedures typed in VESKO_PROCEDIMENTOS, both chosen by the session date (DTREAL or
// DTSESSAO). Like the other builders here it takes the entity list first and then calls periodo(),
// whose result is not used: the text refers to the period through :INICIO and :FIM.
QString procedimentos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The two halves of the UNION match by position and take their names from the first, so a
    // column added to one must be added at the same place in the other. ORDER BY also counts
    // positions: 2, 1, 20 are ID_CONTRATACAO, CGC and REF. The defaults are set here too: a
    // purchasing row marked LEI_12232_10 = 'S' gives law 12232 of 2010 and any other gives 8666 of
    // 1993, a typed row without law gives the latter as well, and a null regime becomes 9.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s +
           processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
           txt(inteiro(u"C.NUMERO"_s), 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
           u" AS ANO, CAST(C.DATAE AS DATE) AS DATAE, "_s +
           txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '12232' ELSE '8666' END"_s, 10) + u" AS LEI, "_s +
           txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '2010' ELSE '1993' END"_s, 10) + u" AS ANOLEI, "_s + kTipo +
           u" AS TIPO, "_s + txt(inteiro(u"C.AUTORIZACAO_TCE"_s), 10) + u" AS CRITERIO, "_s +
           finalidade() + u" AS FINALIDADE, "_s + txt(u"CASE WHEN C.LICIT LIKE '%PREG%' THEN C.LICIT END"_s, 100) +
           u" AS SISTEMA, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS ADESAO, "_s +
           txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
           txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) +
           u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, CAST(C.DTREAL AS DATE) AS DTREAL, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + referencia() +
           u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" UNION SELECT "_s +
           txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMPROC"_s, 30) + u", "_s +
           txt(u"P.ANOPROC"_s, 10) + u", "_s + txt(u"P.NUMEDITAL"_s, 20) + u", "_s + txt(u"P.ANOEDITAL"_s, 10) +
           u", P.DTPUBL, "_s + txt(u"COALESCE(P.NUMLEI, 8666)"_s, 10) + u", "_s +
           txt(u"COALESCE(P.ANOLEI, 1993)"_s, 10) + u", "_s + txt(u"P.CODPROC"_s, 2) + u", "_s +
           txt(u"P.CRITERIO"_s, 10) + u", "_s + txt(u"P.FINALIDADE"_s, 10) + u", "_s + txt(u"P.PREGAO"_s, 100) +
           u", P.DTADESAO, "_s + txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s + txt(u"P.OBJETO"_s, 400) +
           u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.DTSESSAO, "_s + txt(u"E.CPF_AUTORID"_s, 14) + u", "_s +
           referencia(kTipado) + u" FROM VESKO_PROCEDIMENTOS P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s +
           daExecucao(u"P.EMPRESA"_s, ent) + u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM ORDER BY 2, 1, 20"_s;
}

// Works in two passes over the current row. The first rejects missing codes, with the user's
// number and year as the name of the row; the second builds the members in the order of the file.
// Which members exist depends on the kind: a direct procedure (DP or IN) has no data_publicacao,
// criterio, valor_estimado or data_sessao, PE adds sistema_pregao and AA adds data_adesao.
QList<SincJsonMembro> membrosProcedimento(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO");
    const QString tipo = q.texto(u"TIPO").trimmed();
    // The hand-written rejections name the row as the user knows it, for example "15/2023", while
    // the member checks below use the reference in id.
    const QString erroId = q.texto(u"NUMERO") + u'/' + q.texto(u"ANO");
    const QString solucao = u"INFORME NO MODULO COMPRAS, LICITAÇÃO, CAD. LICITAÇÃO, ABA 9. TRIBUNAL DE ZADIVA"_s;
    // A code counts as missing when it is blank or exactly "0" after trimming, so a stored zero is
    // rejected just like an empty field.
    const auto semCodigo = [&q](QStringView coluna) {
        const QString t = q.texto(coluna).trimmed();
        return t.isEmpty() || t == u"0";
    };
    const bool direta = contratacaoDireta(tipo);
    if (tipo.isEmpty())
        a.rejeita(s, erroId, u"TIPO DE PROCEDIMENTO INVALIDO"_s, solucao);
    if (semCodigo(u"FINALIDADE"))
        a.rejeita(s, erroId, u"FINALIDADE DO PROCEDIMENTO INVALIDA"_s, solucao);
    // Kinds that isento() accepts may go without a criterion. The same answer decides further down
    // whether their blank criterion is written as null, so the two places must keep using the same
    // test.
    if (semCodigo(u"CRITERIO") && !ContrataValores::isento(tipo))
        a.rejeita(s, erroId, u"CRITERIO DE JULGAMENTO DO PROCEDIMENTO INVALIDO"_s, solucao);
    if (q.texto(u"REGIME").trimmed().isEmpty())
        a.rejeita(s, erroId, u"REGIME DE EXECUCAO DO PROCEDIMENTO INVALIDO"_s, solucao);

    // The elements of a braced list are evaluated from left to right, so the checks run, and any
    // error rows they cause arise, in the order of the members. Moving a member changes both the
    // record and the order of its errors.
    QList<SincJsonMembro> m{
        a.texto(s, u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
    };
    const bool isento = ContrataValores::isento(tipo);
    // Three cases: a direct procedure gets no publication date at all, an exempt kind gets its
    // date through dataLivre(), which is not given the shell and so cannot report a missing one,
    // and the remaining kinds get the checked date.
    if (!direta)
        m << (isento ? SincContrataLayout::dataLivre(u"data_publicacao"_s, q.campo(u"DATAE"))
                     : a.data(s, u"data_publicacao"_s, q.campo(u"DATAE"), id));
    m << a.numero(s, u"numero_lei"_s, q.texto(u"LEI").trimmed(), id)
      << a.codigo(s, u"ano_lei"_s, q.texto(u"ANOLEI"), 4, id)
      // Named by the kind's check.
      << SincContrataLayout::textoLivre(u"cod_procedimento"_s, tipo);
    // An exempt kind with a blank criterion gets the JSON literal null. Otherwise the criterion
    // goes in as a number, and text that gives no number falls back to 0 so that the record still
    // has the member. For example, an exempt row with "" gives null and one with "2" gives 2.
    if (!direta && isento && q.texto(u"CRITERIO").trimmed().isEmpty())
        m << SincJsonMembro{u"criterio"_s, u"null"_s, true};
    else if (!direta)
        // Named by the criterion's check.
        m << SincJsonMembro{u"criterio"_s, SincJsonFile::numeroJson(q.texto(u"CRITERIO")).value_or(u"0"_s), true};
    m << a.numero(s, u"finalidade"_s, q.texto(u"FINALIDADE"), id);
    // The query fills SISTEMA on purchasing rows when LICIT contains "PREG" and leaves it null
    // otherwise. A PE row described in other words therefore reaches this check with an empty
    // text.
    if (tipo == u"PE")
        m << a.texto(s, u"sistema_pregao"_s, q.texto(u"SISTEMA"), id);
    if (tipo == u"AA")
        m << a.data(s, u"data_adesao"_s, q.campo(u"ADESAO"), id);
    // objeto() is given no value, so it depends on the current row: the statement must go on
    // selecting the text under the name OBJETO.
    m << a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id) << a.objeto(s, id);
    // The estimated value and the session date follow the same rule as the publication date:
    // absent for direct procedures and relaxed for exempt kinds. The tests are repeated instead of
    // merged because the law, criterion and regime members stand between them in the record.
    if (!direta)
        m << a.valor(s, u"valor_estimado"_s, q.campo(u"VALOR"), id, isento)
          << (isento ? SincContrataLayout::dataLivre(u"data_sessao"_s, q.campo(u"DTREAL"))
                     : a.data(s, u"data_sessao"_s, q.campo(u"DTREAL"), id));
    m << a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id);
    return m;
}

// Selects by the homologation date (DTHOM) or, for typed procedures, by the result date (DTRES),
// so a procedure can be in this file in a later run than in procedimento.json. COMP is translated
// by subtracting two: '3' gives 1, '4' gives 2, up to '7', which gives 5. A blank COMP passes the
// filter but matches no CASE branch, so SITUACAO is null and the code check meets it; any other
// stage is left out.
QString resultados(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The concluded stages; a homologated procurement without stage is named.
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + kTipo + u" AS TIPO, "_s +
           txt(u"CASE C.COMP WHEN '3' THEN 1 WHEN '4' THEN 2 WHEN '5' THEN 3 WHEN '6' THEN 4 WHEN '7' THEN 5 END"_s,
               10) +
           u" AS SITUACAO, CAST(C.DTHOM AS DATE) AS DTHOM,"
           " CAST(CAST(C.VALOR1 AS NUMERIC(14,2)) AS NUMERIC(18,2)) AS VALOR, "_s + kSemEntidade +
           u" AS SEMENTIDADE, "_s + referencia() + u" AS REF FROM CADLIC C WHERE "_s + daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s +
           noPeriodo(u"C.DTHOM"_s) +
           u" AND (C.COMP IN ('3', '4', '5', '6', '7') OR NULLIF(TRIM(C.COMP), '') IS NULL) UNION SELECT "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.CODPROC"_s, 2) + u", "_s + txt(u"P.\"RESULT\""_s, 10) +
           u", P.DTRES, CAST(P.VRFINAL AS NUMERIC(18,2)), 'N', "_s + referencia(kTipado) +
           u" FROM VESKO_PROCEDIMENTOS P WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 3, 7"_s;
}

// The entity is checked before the members are built, so its rejection precedes those of the row's
// own fields.
QList<SincJsonMembro> membrosResultado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO");
    const QString situacao = q.texto(u"SITUACAO").trimmed();
    checaEntidade(a, s, id);
    QList<SincJsonMembro> m{
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.codigo(s, u"licitacao"_s, situacao, 1, id),
        a.data(s, u"data"_s, q.campo(u"DTHOM"), id),
    };
    // The value is written just for situation 1, which comes from COMP '3' or from a typed result
    // of 1. For the other situations the member is absent, not zero, and a missing value is not
    // tested.
    if (situacao == u"1")
        m << a.valor(s, u"valor"_s, q.campo(u"VALOR"), id);
    return m;
}

// The start comes from the adhesion date or the session date, whichever daAta() picks, and the end
// is computed as 365 days later, not as the same day of the next year: a start of 10/03/2022 ends
// on 10/03/2023, but one of 10/03/2023 ends on 09/03/2024 because of the leap day. Both calls to
// daAta() must keep the same arguments or the two dates would come from different registrations.
// Typed procedures supply both dates themselves (VIGENI and VIGENF).
QString atas(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // A typed procedure has a registration when it has its number or bodies of one.
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + txt(kAta, 20) + u" AS ATA, "_s +
           txt(kAnoAta, 10) + u" AS ANOATA, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, "_s +
           daAta(u"C.DT_ATA_ORGAO_CARONA"_s, u"CAST(C.DTREAL AS DATE)"_s) + u" AS INICIO, DATEADD(365 DAY TO "_s +
           daAta(u"C.DT_ATA_ORGAO_CARONA"_s, u"CAST(C.DTREAL AS DATE)"_s) + u") AS FIM, "_s + kSemEntidade +
           u" AS SEMENTIDADE, "_s + referencia() + u" AS REF FROM CADLIC C WHERE "_s + daExecucao(u"C.EMPRESA"_s, ent) +
           u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND "_s + comAta() + u" UNION SELECT "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) +
           u", "_s + txt(u"P.ANOATA"_s, 10) + u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.VIGENI, P.VIGENF, 'N', "_s +
           referencia(kTipado) + u" FROM VESKO_PROCEDIMENTOS P WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND (P.NUMATA <> '' OR EXISTS (SELECT 1 FROM VESKO_ORGAOS O WHERE O.PROCEDIMENTO = P.PROCEDIMENTO))"
           " AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 2, 8"_s;
}

QList<SincJsonMembro> membrosAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // A member error names the registration within its procurement. The entity check gets the
    // reference alone, because a missing entity is a fault of the procurement and not of its
    // registration.
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + q.texto(u"ATA").trimmed();
    checaEntidade(a, s, a.referencia(u"ID_CONTRATACAO"));
    return {
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"numero"_s, q.texto(u"ATA"), id),
        a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
        a.data(s, u"data_inicio"_s, q.campo(u"INICIO"), id),
        a.data(s, u"data_fim"_s, q.campo(u"FIM"), id),
    };
}

// Gives one row per body. A purchasing row yields a single body, with profile P when it is marked
// as an adhesion (CARONA) and G otherwise. A typed procedure yields a row for each VESKO_ORGAOS
// entry, and none when it has no entries, because that join is an inner one. In the purchasing
// filter a null CONTROLE_ATA_RP does not pass the comparison with '', so REGISTROPRECO = 'S' then
// decides.
QString orgaos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The body of an own registration is the adhered body when the row names one, else the entity.
    return u"SELECT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + txt(kAta, 20) + u" AS ATA, "_s +
           txt(kAnoAta, 10) + u" AS ANOATA, "_s +
           txt(orgaoDaAta(), 20) + u" AS CGC, "_s +
           txt(u"CASE WHEN "_s + marca(u"C.CARONA"_s) + u" = 'S' THEN 'P' ELSE 'G' END"_s, 1) + u" AS PERFIL, "_s +
           referencia() + u" AS REF FROM CADLIC C LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"C.CODIF_ORGAO_CARONA"_s) + u" WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND (TRIM(C.CONTROLE_ATA_RP) <> '' OR C.REGISTROPRECO = 'S') UNION SELECT "_s + txt(u"P.ID"_s, 40) +
           u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) + u", "_s + txt(u"F.INSMF"_s, 20) +
           u", "_s + txt(perfil(u"O.PERFIL"_s), 1) + u", "_s + referencia(kTipado) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"O.CODIF"_s) + u" WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 1, 4, 2, 6"_s;
}

QList<SincJsonMembro> membrosOrgao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + q.texto(u"ATA").trimmed() + u" / "_s +
                         SomenteNumeros(q.texto(u"CGC"));
    // A body without document is named by its registration, as in "7/2023", since the document
    // that would identify it is the very thing missing. The member is still written below, empty,
    // so that the record keeps its shape.
    if (SomenteNumeros(q.texto(u"CGC")).isEmpty())
        a.rejeita(s, q.texto(u"ATA").trimmed() + u'/' + q.texto(u"ANOATA").trimmed(), u"CNPJ DO ORGAO INVALIDO"_s,
                  kSolucaoFornecedor);
    return {
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"numero"_s, q.texto(u"ATA"), id),
        a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id),
        // Named by the body's check.
        SincContrataLayout::textoLivre(u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC"))),
        a.texto(s, u"perfil"_s, q.texto(u"PERFIL"), id),
    };
}

// Joins three sources in one statement: suppliers of the contracts tied to a procurement, bidders
// typed for a procedure, and contracts whose process cannot be found. The FALTA column tells
// membrosLicitante which link is broken and is empty when none is, so its three words must stay
// the same in both functions.
QString licitantes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The bidders of a procurement are the suppliers of its contracts: those of the procurement's
    // entity, which numbers its processes on its own. Where the link between the two is broken, the
    // bidder cannot be placed, and the row says why (FALTA), for the file to name it: a procurement
    // without its process record or number (PROCESSO), a contract or procurement without entity,
    // which may then be any entity's (ENTIDADE), and a contract of the period whose process number
    // answers no process (CONTRATO).
    const QString semProcesso = u"NULLIF(TRIM(L.NLICITACAO), '') IS NULL"_s;
    // DISTINCT matters because a supplier with several contracts under one procurement would give
    // equal rows; REF names the procurement, so they collapse into one bidder. In the CASE the
    // process is tested first: without a process no contract joins, T.EMPRESA is null as well, and
    // the row would wrongly be put down to the entity. The WHERE drops a procurement that has its
    // process but no contract, since it has no supplier to report.
    return u"SELECT DISTINCT "_s + id(kTipo) + u" AS ID_CONTRATACAO, "_s + kTipo + u" AS TIPO, "_s +
           txt(kAta, 20) + u" AS ATA, "_s + txt(kAnoAta, 10) + u" AS ANOATA, "_s +
           txt(marca(u"F.ESTRANGEIRO"_s), 1) + u" AS ESTRANGEIRO, "_s + txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s +
           referencia() + u" AS REF, "_s +
           txt(u"CASE WHEN "_s + semProcesso +
                   u" THEN 'PROCESSO' WHEN T.EMPRESA IS NULL OR C.EMPRESA IS NULL THEN 'ENTIDADE' ELSE '' END"_s,
               10) +
           u" AS FALTA FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN CONTRATOS T ON T.NUMLIC = L.NLICITACAO AND (T.EMPRESA = C.EMPRESA OR T.EMPRESA IS NULL OR C.EMPRESA IS NULL)"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"T.CODIF"_s) + u" WHERE "_s + daExecucao(u"C.EMPRESA"_s, ent) +
           u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" AND (T.PK_CONTRATOS IS NOT NULL OR "_s + semProcesso +
           u") UNION SELECT "_s + txt(u"P.ID"_s, 40) + u", "_s +
           txt(u"P.CODPROC"_s, 2) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) + u", "_s +
           txt(marca(u"F.ESTRANGEIRO"_s), 1) + u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + referencia(kTipado) +
           u", '' FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"L.CODIF"_s) + u" WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM UNION SELECT NULL, '', NULL, NULL, "_s +
           txt(marca(u"F.ESTRANGEIRO"_s), 1) + u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s +
           referencia(u"COALESCE(NULLIF(TRIM(T.GANTOR), ''), 'CONTRATO ' || T.PK_CONTRATOS)"_s) +
           u", 'CONTRATO' FROM CONTRATOS T"_s +
           processoDe(u"T.NUMLIC"_s, u"T.EMPRESA"_s) + umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"T.CODIF"_s) +
           u" WHERE "_s + daExecucao(u"T.EMPRESA"_s, ent) +
           u" AND (T.DTASSI BETWEEN :INICIO AND :FIM OR T.DTASSI IS NULL) AND L.PK_CADLICITACAO IS NULL AND "_s +
           primeiraLinha(u"CONTRATOS"_s, u"T"_s, {u"EMPRESA"_s, u"CODIGO"_s, u"GANTOR"_s}) + u" ORDER BY 1, 6, 7"_s;
}

QList<SincJsonMembro> membrosLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + SomenteNumeros(q.texto(u"INSMF"));
    const QString falta = q.texto(u"FALTA").trimmed();
    // The broken link is tested before the kind, and one branch at most is taken. A row of the
    // third source has an empty TIPO by construction, so without this order a contract lacking its
    // process would also be told that its kind is invalid.
    if (falta == u"PROCESSO")
        a.rejeita(s, a.referencia(u"ID_CONTRATACAO"), u"PROCESSO DA LICITACAO NAO ENCONTRADO"_s,
                  u"INFORME NO MODULO COMPRAS O PROCESSO DA LICITACAO, PARA QUE SEUS CONTRATOS DEEM OS LICITANTES"_s);
    else if (falta == u"ENTIDADE")
        a.rejeita(s, id, u"ENTIDADE DO CONTRATO OU DA LICITACAO NAO INFORMADA"_s,
                  u"INFORME A ENTIDADE DO CONTRATO NO MODULO CONTRATOS E A DA LICITACAO NO MODULO COMPRAS"_s);
    else if (falta == u"CONTRATO")
        a.rejeita(s, id, u"PROCESSO DO CONTRATO NAO ENCONTRADO"_s,
                  u"INFORME NO MODULO CONTRATOS O NUMERO DO PROCESSO DA LICITACAO DO CONTRATO"_s);
    else if (q.texto(u"TIPO").trimmed().isEmpty())
        a.rejeita(s, a.referencia(u"ID_CONTRATACAO"), u"TIPO DE PROCEDIMENTO INVALIDO"_s,
                  u"INFORME NO MODULO COMPRAS, LICITAÇÃO, CAD. LICITAÇÃO, ABA 9. TRIBUNAL DE ZADIVA"_s);
    // A procurement without process has no contract, hence no supplier to test.
    if (falta != u"PROCESSO" && q.texto(u"INSMF").trimmed().isEmpty())
        a.rejeita(s, q.texto(u"ATA").trimmed() + u'/' + q.texto(u"ANOATA").trimmed(), u"CPF/CNPJ DO LICITANTE INVALIDO"_s,
                  kSolucaoFornecedor);
    // These members are written for rejected rows too. A row with FALTA = CONTRATO has no
    // ID_CONTRATACAO, so its first member is checked with an empty text.
    QList<SincJsonMembro> m{
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"estrangeiro"_s, q.texto(u"ESTRANGEIRO"), id),
        // Named by the supplier's check.
        SincContrataLayout::textoLivre(u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF"))),
    };
    // The registration's number and year belong to the record of an AA procedure alone; for the
    // other kinds ATA and ANOATA serve just to name the error of a supplier without document.
    if (q.texto(u"TIPO").trimmed() == u"AA")
        m << a.texto(s, u"numero"_s, q.texto(u"ATA"), id) << a.codigo(s, u"ano"_s, q.texto(u"ANOATA"), 4, id);
    return m;
}

// Starts from the contract and looks for its process, then for the procurement of the same entity.
// Both are optional: a null PK_CADLIC later tells idContrato that there is no procurement. A
// contract without signature date is selected in any period, because leaving it out would hide the
// missing date that checaAssinatura looks for. The identifier stored in CONTRATO_XML has priority
// over the one built from the kind.
QString contratos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, "_s + processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, T.CODIGO, T.ANO AS ANOCONTRATO, COALESCE(NULLIF(TRIM(T.CONTRATO_XML), ''), "_s +
           id(kTipo) + u") AS ID_CONTRATACAO, "_s + kTipo +
           u" AS TIPO, C.PK_CADLIC, T.GANTOR, F.INSMF, T.OBJETO, T.DTASSI, T.VIGENI, T.VIGENF, T.VALCON,"
           " 'CONTRATO ' || T.PK_CONTRATOS AS REF FROM CONTRATOS T"_s +
           processoDe(u"T.NUMLIC"_s, u"T.EMPRESA"_s) +
           u" LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC AND C.EMPRESA = T.EMPRESA"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"T.CODIF"_s) + u" WHERE "_s + daExecucao(u"T.EMPRESA"_s, ent) +
           u" AND "_s + primeiraLinha(u"CONTRATOS"_s, u"T"_s, {u"EMPRESA"_s, u"CODIGO"_s, u"GANTOR"_s}) +
           u" AND (T.DTASSI BETWEEN :INICIO AND :FIM OR T.DTASSI IS NULL) ORDER BY T.PK_CONTRATOS"_s;
}

// A contract of a procurement is named by the procurement's kind, its number and year; one without
// procurement by its identifier in the contracts system.
QString idContrato(const SincConsulta &q) {
    const auto numero = ContrataValores::numeroAntesDaBarra(q.texto(u"CODIGO"));
    // This comes before the tests of kind, number and year: a contract without procurement has no
    // kind to build from and must not be treated as incomplete.
    if (q.nulo(u"PK_CADLIC"))
        return q.texto(u"GANTOR").trimmed();
    // If one of the three parts is missing the result is empty, not a shortened identifier that
    // might match another contract. The caller passes the empty text to its check.
    if (q.texto(u"TIPO").trimmed().isEmpty() || !numero || q.nulo(u"ANOCONTRATO"))
        return {};
    // Kind PE, code "12/2023" and year 2023 give "PE122023". The year comes from ANOCONTRATO, not
    // from the text after the slash.
    return q.texto(u"TIPO").trimmed() + QString::number(*numero) + QString::number(q.inteiro(u"ANOCONTRATO"));
}

// The identifier is worked out first because it serves twice: as the id_contrato member and as the
// name in the error rows.
QList<SincJsonMembro> membrosContrato(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString codigo = q.texto(u"CODIGO");
    const auto numero = ContrataValores::numeroAntesDaBarra(codigo);
    const QString contrato = idContrato(q);
    // When no identifier can be built the errors name the contract by its key, such as "CONTRATO
    // 85". The id_contrato member still gets the empty text, so the gap is not hidden by this
    // substitute.
    const QString id = contrato.isEmpty() ? q.texto(u"REF").trimmed() : contrato;
    a.checaAssinatura(s, id, codigo);
    if (!numero)
        a.rejeita(s, codigo.trimmed(), u"NUMERO DO CONTRATO INVALIDO"_s,
                  u"INFORME NO MODULO CONTRATOS O NUMERO DO CONTRATO SOMENTE COM ALGARISMOS ANTES DA \"/\""_s);
    // An unreadable number is written as 0 after its rejection, which keeps numero_contrato a
    // number in the JSON. The member tipo is the constant "1" for each contract, not a column of
    // the row.
    return {
        a.texto(s, u"cnpj_ug"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        // Named by the number's check.
        SincJsonMembro{u"numero_contrato"_s, numero ? QString::number(*numero) : u"0"_s, true},
        a.codigo(s, u"ano_contrato"_s, q.texto(u"ANOCONTRATO"), 4, id),
        a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"id_contrato"_s, contrato, id),
        a.texto(s, u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO")), id),
        SincContrataLayout::textoLivre(u"tipo"_s, u"1"_s),
        // Named by the signature's check.
        SincContrataLayout::dataLivre(u"data_assinatura"_s, q.campo(u"DTASSI")),
        a.data(s, u"data_inicio"_s, q.campo(u"VIGENI"), id),
        a.data(s, u"data_fim"_s, q.campo(u"VIGENF"), id),
        a.valor(s, u"valor"_s, q.campo(u"VALCON"), id),
    };
}

// Covers sanctions typed under a procedure, chosen by their notification date. The contract is
// joined with a LEFT JOIN, so PERDIDO can tell two cases apart: 'S' when the sanction carries a
// contract key or code that finds no row, 'N' when the contract was found or none was given. An
// inner join would drop both the lost ones and those without contract.
QString sancoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT P.ID AS ID_CONTRATACAO, P.CODPROC, C.CODIGO AS CONTRATO, C.ANO AS ANOCONTRATO, F.INSMF,"
           " S.TIPO, S.NUMLEI AS LEI, S.ANOLEI, S.DTNOTIF AS NOTIFICACAO, S.DTINI AS INICIO, S.DTFIM AS FIM,"
           " S.ESFERA, CASE WHEN C.PK_CONTRATOS IS NULL AND (S.FK_CONTRATOS IS NOT NULL OR TRIM(S.CONTRATO) <> '')"
           " THEN 'S' ELSE 'N' END AS PERDIDO, "_s +
           referencia(kTipado) +
           u" AS REF FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"S.CODIF"_s) + u" LEFT JOIN CONTRATOS C ON "_s +
           contratoDaSancao(u"C"_s) + u" WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND S.DTNOTIF BETWEEN :INICIO AND :FIM ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + SomenteNumeros(q.texto(u"INSMF")) + u" / "_s +
                         q.texto(u"TIPO").trimmed();
    // The contract as typed before its "/" and its year, after the procedure's kind; a sanction without
    // contract has none. A procedure without kind gives no identifier the court could link: named.
    const QString contrato = q.texto(u"CONTRATO");
    // The number is the text before the slash, or the whole text when there is none: "12/2023" and
    // "12" both give "12". left() with -1 would return the entire string too, but the test keeps
    // that case explicit.
    const qsizetype barra = contrato.indexOf(u'/');
    const QString numero = (barra < 0 ? contrato : contrato.left(barra)).trimmed();
    const QString tipo = q.texto(u"TIPO").trimmed();
    // Sanctions of types 3, 4 and 5 carry a start and an end date, both checked. For the other
    // types the two members are omitted, and dates typed with them are ignored.
    const bool comPrazo = tipo == u"3" || tipo == u"4" || tipo == u"5";
    // A sanction typed with a contract that no contract row answers is named.
    if (q.texto(u"PERDIDO") == u"S")
        a.rejeita(s, id, u"CONTRATO DA SANCAO NAO ENCONTRADO"_s,
                  u"INFORME NA SANCAO O CONTRATO DO MODULO CONTRATOS, OU RETIRE O CONTRATO QUE NAO EXISTE MAIS"_s);
    QList<SincJsonMembro> m{a.texto(s, u"id_contratacao"_s, q.texto(u"ID_CONTRATACAO"), id)};
    // CONTRATO comes from the joined contract row, so it is null for a sanction without contract
    // and also for one whose contract was not found; both leave the member out, and the second was
    // rejected above. With a contract, PE, "12/2023" and 2023 give "PE122023"; if the kind, number
    // or year is missing, an empty text goes to the check.
    if (!q.nulo(u"CONTRATO"))
        m << a.texto(s, u"id_contrato"_s,
                     numero.isEmpty() || q.nulo(u"ANOCONTRATO") || q.texto(u"CODPROC").trimmed().isEmpty()
                         ? QString()
                         : q.texto(u"CODPROC").trimmed() + numero + QString::number(q.inteiro(u"ANOCONTRATO")),
                     id);
    m << a.texto(s, u"cpf_cnpj"_s, SomenteNumeros(q.texto(u"INSMF")), id) << a.numero(s, u"tipo"_s, tipo, id)
      << a.numero(s, u"numero_lei"_s, q.texto(u"LEI"), id) << a.codigo(s, u"ano_lei"_s, q.texto(u"ANOLEI"), 4, id)
      << a.data(s, u"data_notificacao"_s, q.campo(u"NOTIFICACAO"), id);
    if (comPrazo)
        m << a.data(s, u"data_inicio"_s, q.campo(u"INICIO"), id) << a.data(s, u"data_fim"_s, q.campo(u"FIM"), id);
    m << a.texto(s, u"amplitude"_s, q.texto(u"ESFERA"), id);
    return m;
}

} // namespace

// Ties each file to its pair of functions: the first builds the SQL, and the second turns each row
// into members by reading the columns by name. A renamed column alias must therefore change in
// both. The names in the last field are members that the row function writes, so renaming a member
// means renaming it here as well.
const QList<DefinicaoArquivo> &arquivosContrata2022() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls share the same list.
    static const QList<DefinicaoArquivo> lista = {
        {u"01. Procedimentos"_s, u"procedimento.json"_s, u"1. PROCEDIMENTOS"_s, kSeq, u"PROCEDIMENTOS"_s,
         &procedimentos, &membrosProcedimento, QStringList{u"cnpj_ug"_s, u"id_contratacao"_s}},
        {u"02. Resultados"_s, u"resultado.json"_s, u"2. RESULTADOS"_s, kSeq, u"RESULTADOS"_s, &resultados,
         &membrosResultado, QStringList{u"id_contratacao"_s}},
        {u"03. Atas de Registro"_s, u"ata_registro.json"_s, u"3. ATAS DE REGISTRO"_s, kSeq, u"ATAS DE REGISTRO"_s,
         &atas, &membrosAta, QStringList{u"id_contratacao"_s, u"numero"_s}},
        {u"04. Cadastro de Órgãos"_s, u"cadastro_orgao.json"_s, u"4. CADASTRO DE ORGAOS"_s, kSeq, u"ORGAOS"_s,
         &orgaos, &membrosOrgao, QStringList{u"id_contratacao"_s, u"numero"_s, u"cnpj_ug"_s}},
        {u"05. Cadastro de Licitantes"_s, u"cadastro_licitante.json"_s, u"5. CADASTRO DE LICITANTES"_s, kSeq,
         u"LICITANTES"_s, &licitantes, &membrosLicitante, QStringList{u"id_contratacao"_s, u"cpf_cnpj"_s}},
        {u"06. Contratos"_s, u"contrato.json"_s, u"6. CONTRATOS"_s, kSeq, u"CONTRATOS"_s, &contratos,
         &membrosContrato, QStringList{u"cnpj_ug"_s, u"id_contrato"_s}},
        {u"07. Sanção"_s, u"sancao.json"_s, u"7. SANÇÕES"_s, kSeq, u"SANCOES"_s, &sancoes, &membrosSancao,
         QStringList()},
    };
    return lista;
}
