// Files 1 to 6 of 2024 on: the procedures, their results, the bidders and the bidders' sanctions.
// Each merges the suite's purchasing tables (CADLIC, CADLICITACAO) with the procedures typed in the
// program's own tables, under the identifier the court links the files by.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

// Given as the remedy by the four checks in checaProcedimento that call rejeita themselves,
// whether the row came from the purchasing tables or from the typed ones.
const QString kSolucaoProcedimento = u"INFORME NO MODULO COMPRAS, LICITAÇÃO, CAD. LICITAÇÃO, ABA 9. TRIBUNAL DE ZADIVA"_s;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;
// Follows NOT IN in the typed branches of files 1, 5 and 6. The kind 'AA' goes to file 3 and the
// other four go to file 2, whose own list in procedimentos must change together with this one. A
// NULL kind compares as unknown against the list and gets in through the second test of doTipo.
const QString kSemContratacao = u"('DP', 'DE', 'CR', 'IN', 'AA')"_s;

// The modality of a purchasing row; a row without one goes with the competitive procedures, whose
// file names its missing kind.
const QString kModalidade = u"COALESCE(C.CODMOD, L.CODMOD)"_s;

// The purchasing and typed branches of files 1 and 2, which differ in their modalities and kinds.
QString procedimentos(SincParametros &p, const SincRun &run, bool licitatorio) {
    // The list comes back as SQL text that daExecucao puts right after IN, in both branches. The
    // same `p` is handed to Abre with the finished statement, so whatever the statement refers to
    // must be set on it before this function returns.
    const QString ent = p.entidades(run);
    p.periodo(run);
    // These are the modalities that tipo() turns into 'DP' (1, 11, 12) and 'IN' (5, 15, 16) for
    // Tabela::Contratacao. The three places must agree, this list, the cases in tipo() and the
    // literal list in licitantes; otherwise a row lands in a file whose CASE has no kind for its
    // modality, or its bidders appear without their procedure.
    const QString modalidades = u" (1, 5, 11, 12, 15, 16)"_s;
    // NULL NOT IN (...) is unknown in SQL, not true, so without the IS NULL test a row lacking a
    // modality would drop out of both files. Modality 9 goes to file 1, 11 to file 2 and NULL to
    // file 1. The parentheses keep the OR from escaping the AND chain it is joined to.
    const QString daModalidade = licitatorio ? u"("_s + kModalidade + u" NOT IN"_s + modalidades + u" OR "_s +
                                                   kModalidade + u" IS NULL)"_s
                                             : kModalidade + u" IN"_s + modalidades;
    // UNION matches the branches by position, so a column added to one needs its counterpart at
    // the same place in the other, and ORDER BY counts positions too: 2 is the identifier, 1 the
    // CGC, 22 REF. The casts give both sides the same text lengths. Alias P is the portal row in
    // the first branch and the typed procedure in the second. File 1 leaves out rows marked CARONA
    // 'S', which adesoes selects. Purchasing rows carry SEMTIPO 'N', so a blank kind there is
    // caught by the TIPO test and not by checaTipo.
    QString sql =
        u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s +
        id(tipo(licitatorio ? Tabela::Licitatorio : Tabela::Contratacao)) + u" AS ID_CONTRATACAO, "_s +
        processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
        txt(inteiro(u"C.NUMERO"_s), 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
        u" AS ANO, CAST(C.DATAE AS DATE) AS DATAE, "_s +
        txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '12232' ELSE '8666' END"_s, 10) + u" AS LEI, "_s +
        txt(u"CASE WHEN C.LEI_12232_10 = 'S' THEN '2010' ELSE '1993' END"_s, 10) + u" AS ANOLEI, "_s +
        tipo(licitatorio ? Tabela::Licitatorio : Tabela::Contratacao) + u" AS TIPO, "_s +
        txt(inteiro(u"C.AUTORIZACAO_TCE"_s), 10) + u" AS CRITERIO, "_s + finalidade() + u" AS FINALIDADE, "_s +
        txt(u"CASE WHEN C.LICIT LIKE '%PREG%' THEN C.LICIT END"_s, 100) + u" AS SISTEMA, "_s +
        txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
        txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) +
        u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, CAST(C.DTREAL AS DATE) AS DTREAL, "_s +
        txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + sequenciaPncp(u"PK_CADLIC_PNCP"_s) + u" AS ID_PNCP, "_s +
        txt(marca(u"C.ORCAMENTO_SIGILOSO"_s), 1) + u" AS SIGILOSO, 'N' AS SEMTIPO, "_s + referencia() +
        u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"_s + pncpDaLicitacao() +
        u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE "_s + daExecucao(u"C.EMPRESA"_s, ent) +
        u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" AND "_s + daModalidade +
        (licitatorio ? u" AND "_s + marca(u"C.CARONA"_s) + u" <> 'S'"_s : QString()) + u" UNION SELECT "_s +
        txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMPROC"_s, 30) + u", "_s +
        txt(u"P.ANOPROC"_s, 10) + u", "_s + txt(u"P.NUMEDITAL"_s, 20) + u", "_s + txt(u"P.ANOEDITAL"_s, 10) +
        u", P.DTPUBL, "_s + txt(u"COALESCE(P.NUMLEI, 8666)"_s, 10) + u", "_s +
        txt(u"COALESCE(P.ANOLEI, 1993)"_s, 10) + u", "_s + txt(u"P.CODPROC"_s, 2) + u", "_s +
        txt(u"P.CRITERIO"_s, 10) + u", "_s + txt(u"P.FINALIDADE"_s, 10) + u", "_s + txt(u"P.PREGAO"_s, 100) +
        u", "_s + txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s + txt(u"P.OBJETO"_s, 400) +
        u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.DTSESSAO, "_s + txt(u"E.CPF_AUTORID"_s, 14) + u", "_s +
        txt(marca(u"P.ID_PNCP"_s, u"'0'"_s), 50) + u", "_s + txt(marca(u"P.SIGILOSO"_s), 1) + u", "_s + semTipo() +
        u", "_s + referencia(u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s) +
        u" FROM VESKO_PROCEDIMENTOS P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s +
        daExecucao(u"P.EMPRESA"_s, ent) + u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM AND "_s +
        doTipo(licitatorio ? u"P.CODPROC NOT IN "_s + kSemContratacao : u"P.CODPROC IN ('DP', 'DE', 'IN', 'CR')"_s) +
        u" ORDER BY 2, 1, 22"_s;
    return sql;
}

// The checks of the procedure files, in their order; one error row per procedure (the first failed).
void checaProcedimento(ContrataArquivo &a, SincWriterShell &s, bool tipoECriterio) {
    // Reads the current row of the open query and changes nothing in it; its results are error
    // rows and the rejection of the file. The callers still build the full record afterwards.
    const SincConsulta &q = a.q();
    // The error is listed under number and year, such as 12/2024, because the identifier itself is
    // NULL when the kind is missing. A purchasing number that is not made of digits comes as NULL
    // from inteiro() and leaves just the part after the slash.
    const QString id = q.texto(u"NUMERO") + u'/' + q.texto(u"ANO");
    // Zero counts as missing because finalidade() returns 0 when no flag decides or when the typed
    // code is not a number. A criterion typed as 00 in a purchasing row also arrives here as 0,
    // having gone through inteiro().
    const auto semCodigo = [&q](QStringView coluna) {
        const QString t = q.texto(coluna).trimmed();
        return t.isEmpty() || t == u"0";
    };
    // A typed procedure without a kind has a blank TIPO as well, so the else keeps it from being
    // named twice for one gap. `tipoECriterio` is tested before TIPO is read because the statement
    // of file 3 selects no such column.
    if (q.texto(u"SEMTIPO") == u"S")
        a.checaTipo(s, id);
    else if (tipoECriterio && q.texto(u"TIPO").trimmed().isEmpty())
        a.rejeita(s, id, u"TIPO DE PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
    if (semCodigo(u"FINALIDADE"))
        a.rejeita(s, id, u"FINALIDADE DO PROCEDIMENTO INVALIDA"_s, kSolucaoProcedimento);
    // CRITERIO, like TIPO, is absent from the statement of file 3, so the flag has to stay on the
    // left of the &&.
    if (tipoECriterio && semCodigo(u"CRITERIO"))
        a.rejeita(s, id, u"CRITERIO DE JULGAMENTO DO PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
    // Both statements turn a NULL regime into 9, so what this test can still meet is a regime
    // typed as blanks.
    if (q.texto(u"REGIME").trimmed().isEmpty())
        a.rejeita(s, id, u"REGIME DE EXECUCAO DO PROCEDIMENTO INVALIDO"_s, kSolucaoProcedimento);
}

// Serves files 1 and 2 from the same row layout; `licitatorio` adds the two members that belong to
// file 1, sistema_pregao and sigiloso. The members are appended in the order in which they are to
// be written, so a new one has to go in at its proper place and not at the end.
QList<SincJsonMembro> membrosProcedimento(ContrataArquivo &a, SincWriterShell &s, bool licitatorio) {
    checaProcedimento(a, s, true);
    const SincConsulta &q = a.q();
    // Used just to label the error rows of the members below. It falls back to REF when the
    // identifier is NULL, while id_procedimento is still given the raw column so that the gap
    // shows there.
    const QString id = a.referencia(u"ID_CONTRATACAO");
    const QString tipo = q.texto(u"TIPO").trimmed();
    // Decided from the kind alone. When it is true, the publication and session dates go through
    // dataLivre, which takes no shell and so raises no error row, and the estimated value is
    // passed with the same exemption.
    const bool isento = ContrataValores::isento(tipo);
    // A braced list is evaluated from left to right, so error rows raised by these calls come out
    // in the order of the members. ID_PNCP is read inside numeroPncp, where 0 stands for a
    // procedure without a portal row and NULL for a portal row without its sequence.
    QList<SincJsonMembro> m{
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.numeroPncp(s, u"id_contratacao_pncp"_s, q.texto(u"ANO"), u"-1-"_s, true, id),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
        // Named by the kind's own check.
        SincContrataLayout::textoLivre(u"tipo_procedimento"_s, tipo),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        isento ? SincContrataLayout::dataLivre(u"data_publicacao"_s, q.campo(u"DATAE"))
               : a.data(s, u"data_publicacao"_s, q.campo(u"DATAE"), id),
        a.texto(s, u"fundamentacao_legal"_s,
                q.texto(u"LEI").trimmed() + u'/' + SincFormato::codigo(q.texto(u"ANOLEI"), 4), id),
    };
    // A procedure without criterion is named by the criterion's check.
    const QString criterio = q.texto(u"CRITERIO").trimmed();
    // The member is added even when the criterion is blank, which keeps the record complete and in
    // order. It bypasses codigo, since checaProcedimento has already reported the gap for this
    // row.
    m << (criterio.isEmpty() ? SincJsonMembro{u"criterio"_s, u"0"_s, true} : a.codigo(s, u"criterio"_s, criterio, 2, id));
    m << a.codigo(s, u"finalidade"_s, q.texto(u"FINALIDADE"), 2, id);
    // The kind decides here, not the modality. For purchasing rows SISTEMA is filled when LICIT
    // contains PREG and is NULL otherwise, so a 'PE' row whose LICIT lacks that text reaches this
    // call empty.
    if (licitatorio && tipo == u"PE")
        m << a.texto(s, u"sistema_pregao"_s, q.texto(u"SISTEMA"), id);
    // Regime, object, authority, session date and value follow the optional member above, so their
    // position in the record shifts by one between an electronic auction and the other kinds.
    m << a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id) << a.objeto(s, id)
      << a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id)
      << (isento ? SincContrataLayout::dataLivre(u"data_sessao"_s, q.campo(u"DTREAL"))
                 : a.data(s, u"data_sessao"_s, q.campo(u"DTREAL"), id))
      << a.valor(s, u"valor_estimado"_s, q.campo(u"VALOR"), id, isento);
    if (licitatorio)
        m << a.texto(s, u"sigiloso"_s, q.texto(u"SIGILOSO"), id);
    return m;
}

// Selects the adhesions: purchasing rows marked CARONA 'S', the complement of the test in file 1,
// and typed procedures of kind 'AA'. The period is tested on DTREAL and DTSESSAO, although the
// date reported is that of the authorization or adhesion.
QString adesoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The kind is the fixed literal 'AA', so number 7 of 2024 gives AA72024 and the identifier is
    // NULL just when number or year is. In the typed branch the inner join to VESKO_ORGAOS yields
    // one row per body with profile 'N': a procedure with two gives two records, and one with none
    // gives no record. umaLinha keeps a supplier code registered twice from doubling the row.
    // ORDER BY 13 is the managing body's document, 17 is REF.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           processo() + u" AS PROCESSO, "_s + txt(u"L.PROCESSO_ANO"_s, 10) + u" AS PROCESSO_ANO, "_s +
           txt(inteiro(u"C.NUMERO"_s), 20) + u" AS NUMERO, "_s + txt(u"C.ANO"_s, 10) +
           u" AS ANO, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS DATAE, "_s + finalidade() + u" AS FINALIDADE, "_s +
           txt(u"COALESCE(C.EXECUCAO_OBRA, 9)"_s, 10) + u" AS REGIME, "_s +
           txt(u"SUBSTRING(C.DISCR FROM 1 FOR 400)"_s, 400) + u" AS OBJETO, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + txt(u"F.INSMF"_s, 20) + u" AS CGC_GESTOR, "_s +
           txt(u"C.CONTROLE_ATA_ORGAO_CARONA"_s, 20) + u" AS NUMATA, "_s + txt(u"C.ANO_ORGAO_CARONA"_s, 10) +
           u" AS ANOATA, 'N' AS SEMTIPO, "_s + referencia() +
           u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"C.CODIF_ORGAO_CARONA"_s) + u" WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTREAL"_s) + u" AND "_s +
           marca(u"C.CARONA"_s) + u" = 'S' UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) +
           u", "_s + txt(u"P.NUMPROC"_s, 30) + u", "_s + txt(u"P.ANOPROC"_s, 10) + u", "_s +
           txt(u"P.NUMEDITAL"_s, 20) + u", "_s + txt(u"P.ANOEDITAL"_s, 10) + u", P.DTADESAO, "_s +
           txt(u"P.FINALIDADE"_s, 10) + u", "_s + txt(u"COALESCE(P.REGIME, 9)"_s, 10) + u", "_s +
           txt(u"P.OBJETO"_s, 400) + u", CAST(P.VRINICIAL AS NUMERIC(18,2)), "_s + txt(u"E.CPF_AUTORID"_s, 14) +
           u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u", "_s + semTipo() + u", "_s + referencia(u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s) +
           u" FROM VESKO_PROCEDIMENTOS P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA"
           " JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"O.CODIF"_s) + u" WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTSESSAO BETWEEN :INICIO AND :FIM AND "_s + doTipo(u"P.CODPROC = 'AA'"_s) + u" AND "_s +
           perfil(u"O.PERFIL"_s) + u" = 'N' ORDER BY 2, 13, 17"_s;
}

QList<SincJsonMembro> membrosAdesao(ContrataArquivo &a, SincWriterShell &s) {
    // Passing false skips the kind and criterion tests, whose columns adesoes does not select. The
    // missing kind of a typed row is still reported, through SEMTIPO.
    checaProcedimento(a, s, false);
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO");
    // A blank year of the price register is passed on as an empty string and not formatted as a
    // code first, so that texto sees it as empty. The value is passed with its exemption fixed at
    // true.
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.numero(s, u"numero_procedimento"_s, q.texto(u"NUMERO"), id),
        a.codigo(s, u"ano_procedimento"_s, q.texto(u"ANO"), 4, id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.codigo(s, u"finalidade"_s, q.texto(u"FINALIDADE"), 2, id),
        a.data(s, u"data_adesao"_s, q.campo(u"DATAE"), id),
        a.codigo(s, u"regime_execucao"_s, q.texto(u"REGIME"), 1, id),
        a.objeto(s, id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id, true),
        a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id),
        a.texto(s, u"cnpj_gerenciador"_s, SomenteNumeros(q.texto(u"CGC_GESTOR")), id),
        a.texto(s, u"numero_ata"_s, q.texto(u"NUMATA"), id),
        a.texto(s, u"ano_ata"_s, q.texto(u"ANOATA").trimmed().isEmpty() ? QString() : SincFormato::codigo(q.texto(u"ANOATA"), 4), id),
    };
}

// Takes procedures of each kind, hence Tabela::Todas and no doTipo filter in the typed branch;
// SEMTIPO is not selected, so checaTipo cannot be used on these rows. The period is tested on the
// date of the result, so a procedure opened in one month and approved in the next appears in files
// 1 or 2 first and here later.
QString resultados(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // COMP becomes the result code by a shift of two: '3' gives 1, '6' gives 4, '7' gives 5.
    // Another value gives NULL, which membrosResultado passes on as a blank code. Typed rows store
    // the result code directly.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Todas)) +
           u" AS ID_CONTRATACAO, "_s +
           txt(u"CASE C.COMP WHEN '3' THEN 1 WHEN '4' THEN 2 WHEN '5' THEN 3 WHEN '6' THEN 4 WHEN '7' THEN 5 END"_s,
               10) +
           u" AS SITUACAO, CAST(C.DTHOM AS DATE) AS DTHOM, CAST(CAST(C.VALOR1 AS NUMERIC(14,2)) AS NUMERIC(18,2))"
           " AS VALOR, "_s +
           txt(u"E.CPF_AUTORID"_s, 14) + u" AS CPF_AUTORID, "_s + referencia() +
           u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" UNION SELECT "_s +
           txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.\"RESULT\""_s, 10) +
           u", P.DTRES, CAST(P.VRFINAL AS NUMERIC(18,2)), "_s + txt(u"E.CPF_AUTORID"_s, 14) + u", "_s +
           referencia(u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s) +
           u" FROM VESKO_PROCEDIMENTOS P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s +
           daExecucao(u"P.EMPRESA"_s, ent) + u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 2, 1, 7"_s;
}

QList<SincJsonMembro> membrosResultado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO");
    // Trimmed once because it is both written and compared. With COMP '3' the code is 1 and the
    // final value is expected; with COMP '6' it is 4 and the value may be absent. A blank code
    // also counts as not awarded, so the gap is left to tipo_resultado.
    const QString situacao = q.texto(u"SITUACAO").trimmed();
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.codigo(s, u"tipo_resultado"_s, situacao, 1, id),
        a.data(s, u"data_resultado"_s, q.campo(u"DTHOM"), id),
        a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id),
        // Only an awarded procedure has a final value to give.
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id, situacao != u"1"),
    };
}

// Follows the period of file 4, the date of the result and not of the session, because the winner
// is part of the record. Alias L is CADLICITACAO in the first branch, as kModalidade needs, and
// VESKO_LICITANTES in the second. 'S' sorts after 'N', so MAX gives 'S' as soon as one bid of the
// group won. GROUP BY lists the positions other than 5, the aggregate, and has to be renumbered
// when a column is added. A blank STATUS in CADPRO_FINAL counts as 'C', so it does not stop a bid
// from winning.
QString licitantes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // A bidder's row reaches its procurement through its session; one typed without session, through
    // its process number.
    // A bidder of several meetings is one record, the winner when one of its bids won.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Licitatorio)) +
           u" AS ID_CONTRATACAO, "_s + txt(marca(u"F.ESTRANGEIRO"_s), 1) + u" AS ESTRANGEIRO, "_s +
           txt(u"F.INSMF"_s, 20) + u" AS INSMF, "_s +
           txt(u"MAX(CASE WHEN EXISTS (SELECT 1 FROM CADPRO_FINAL RF WHERE RF.NUMLIC = LF.NUMLIC"
               " AND RF.ULT_SESSAO = LF.SESSAO AND RF.CODIF = LF.CODIF AND "_s +
                   marca(u"RF.STATUS"_s, u"'C'"_s) + u" = 'C' AND RF.SUBEM = 1) THEN 'S' ELSE 'N' END)"_s,
               1) +
           u" AS VENCEDOR, "_s + txt(u"LF.CODIF"_s, 12) + u" AS CODIF, 'N' AS SEMTIPO, "_s + referencia() +
           u" AS REF FROM PROLICS LF LEFT JOIN CADLIC_SESSAO S ON S.PK_CADLIC_SESSAO = LF.FK_CADLIC_SESSAO"
           " JOIN CADLIC C ON C.PK_CADLIC = S.FK_CADLIC OR (S.PK_CADLIC_SESSAO IS NULL AND C.NUMLIC = LF.NUMLIC)"
           " LEFT JOIN DESFOR F ON F.PK_DESFOR = LF.FK_DESFOR LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" AND ("_s + kModalidade +
           u" NOT IN (1, 5, 11, 12, 15, 16) OR "_s + kModalidade +
           u" IS NULL) GROUP BY 1, 2, 3, 4, 6, 7, 8 UNION SELECT "_s +
           txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(marca(u"F.ESTRANGEIRO"_s), 1) +
           u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + txt(marca(u"L.VENCEDOR"_s), 1) + u", "_s +
           txt(u"L.CODIF"_s, 12) + u", "_s + semTipo() + u", "_s + referencia(u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"L.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM AND "_s + doTipo(u"P.CODPROC NOT IN "_s + kSemContratacao) +
           u" ORDER BY 2, 4, 5, 6"_s;
}

// A supplier without document has nothing to name it by in the error list: the procedure and the
// supplier's code (in `id`) do.
void checaFornecedor(ContrataArquivo &a, SincWriterShell &s, const QString &id) {
    // DESFOR is joined by LEFT JOIN, so this catches both a supplier registered without document
    // and a code that matches no supplier.
    if (a.q().texto(u"INSMF").trimmed().isEmpty())
        a.rejeita(s, id, u"CPF/CNPJ DO LICITANTE INVALIDO"_s, kSolucaoFornecedor);
}

QList<SincJsonMembro> membrosLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // Gives labels such as PE122024 / 345, procedure and supplier code, so that two bidders of one
    // procedure can be told apart in the error list.
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + q.texto(u"CODIF").trimmed();
    // The missing kind belongs to the procedure, so it is listed without the supplier's code.
    // Purchasing rows carry SEMTIPO 'N' and pass this check; their NULL identifier shows in
    // id_procedimento.
    a.checaTipo(s, a.referencia(u"ID_CONTRATACAO"));
    checaFornecedor(a, s, id);
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        // Named by the supplier's check.
        SincContrataLayout::textoLivre(u"licitante"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.texto(s, u"estrangeiro"_s, q.texto(u"ESTRANGEIRO"), id),
        a.texto(s, u"vencedor"_s, q.texto(u"VENCEDOR"), id),
    };
}

// Reads the typed tables alone, with no purchasing branch. With no UNION there is nothing to
// align, so the columns keep their own types, and the identifier is called ID and not
// ID_CONTRATACAO. The period is tested on the notification of the sanction, so a sanction can be
// reported long after the session of its procedure.
QString sancoesLicitante(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, P.ID, F.INSMF, S.CODIF, S.TIPO, S.NUMLEI, S.ANOLEI, S.DTINI, S.DTFIM, S.ESFERA, "_s +
           semTipo() + u" AS SEMTIPO, "_s + referencia(u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s) +
           u" AS REF FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"S.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND S.DTNOTIF BETWEEN :INICIO AND :FIM AND "_s + doTipo(u"P.CODPROC NOT IN "_s + kSemContratacao) +
           u" ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancaoLicitante(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // The sanction's kind is added to the label because one supplier may hold several sanctions in
    // the same procedure.
    const QString id = a.referencia(u"ID") + u" / "_s + q.texto(u"CODIF").trimmed() + u" / "_s + q.texto(u"TIPO").trimmed();
    a.checaTipo(s, a.referencia(u"ID"));
    checaFornecedor(a, s, id);
    QList<SincJsonMembro> m{
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID"), id),
        SincContrataLayout::textoLivre(u"licitante"_s, SomenteNumeros(q.texto(u"INSMF"))),
        a.codigo(s, u"tipo_sancao"_s, q.texto(u"TIPO"), 1, id),
        a.fundamentacao(s, id),
    };
    // prazoDaSancao contributes two members, start and end, which must stand between the legal
    // ground and the scope.
    return m << a.prazoDaSancao(s, id) << a.texto(s, u"amplitude"_s, q.texto(u"ESFERA"), id);
}

} // namespace

QList<DefinicaoArquivo> arquivos2024Procedimentos() {
    // ContrataArquivo::Membros looks these names up among the keys of the finished record. They
    // must be spelled exactly as in the member functions, since a name that matches nothing simply
    // drops out of the comparison.
    const QStringList procedimento{u"cnpj_procedimento"_s, u"id_procedimento"_s};
    // The fields are filled by position. File 3 adds the managing body to the key because one
    // procedure may yield a row for each of several bodies, and file 5 adds the bidder for the
    // same reason. File 6 passes nullopt, which turns the duplicate test off, whereas an empty
    // list would compare whole records.
    return {
        {u"01. Procedimento-Licitatório"_s, u"procedimento_licitatorio.json"_s, u"1. PROCEDIMENTO LICITATORIO"_s, 1,
         u"PROCEDIMENTO LICITATORIO"_s, [](SincParametros &p, const SincRun &r) { return procedimentos(p, r, true); },
         [](ContrataArquivo &a, SincWriterShell &s) { return membrosProcedimento(a, s, true); }, procedimento},
        {u"02. Procedimento-Contratação"_s, u"procedimento_contratacao.json"_s, u"2. PROCEDIMENTO CONTRATACAO"_s, 2,
         u"PROCEDIMENTO CONTRATACAO"_s,
         [](SincParametros &p, const SincRun &r) { return procedimentos(p, r, false); },
         [](ContrataArquivo &a, SincWriterShell &s) { return membrosProcedimento(a, s, false); }, procedimento},
        {u"03. Procedimento-Adesão"_s, u"procedimento_adesao.json"_s, u"3. PROCEDIMENTO ADESAO"_s, 3,
         u"PROCEDIMENTO ADESAO"_s, &adesoes, &membrosAdesao, procedimento + QStringList{u"cnpj_gerenciador"_s}},
        {u"04. Resultado"_s, u"resultado.json"_s, u"4. RESULTADO"_s, 4, u"RESULTADO"_s, &resultados,
         &membrosResultado, procedimento},
        {u"05. Licitante"_s, u"licitante.json"_s, u"5. LICITANTE"_s, 5, u"LICITANTE"_s, &licitantes,
         &membrosLicitante, procedimento + QStringList{u"licitante"_s}},
        // As in file 13, two sanctions of one kind and law may make the same record.
        {u"06. Sanção-Licitante"_s, u"sancao_licitante.json"_s, u"6. SANCAO LICITANTE"_s, 6, u"SANCAO LICITANTE"_s,
         &sancoesLicitante, &membrosSancaoLicitante, std::nullopt},
    };
}
