// Files 7 to 13 of 2024 on: the price-registration records with their bodies and the suppliers'
// classification, the contracts with their amendments, the commitments standing for a contract and
// the contractors' sanctions.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

// Kinds of typed procedures that entidadesAta leaves out. The parentheses are part of the text, as
// it is placed directly after NOT IN.
const QString kSemContratacao = u"('DP', 'DE', 'CR', 'IN', 'AA')"_s;
const QString kSolucaoFornecedor =
    u"INFORME NO MODULO ZADIVA, CADASTROS AUXILIARES, 3 - FORNECEDORES, FORNECEDORES"_s;

// The ata of a purchasing row and its year, each from the registration it comes from.
const QString kAta = numeroDaAta();
const QString kAnoAta = daAta(u"C.ANO_ORGAO_CARONA"_s, u"C.PROCESSO_ANO"_s);
// The procurement's own modality, or that of its process record when it has none. It refers to the
// aliases C and L, so a statement that uses it must join CADLICITACAO as L.
const QString kModalidade = u"COALESCE(C.CODMOD, L.CODMOD)"_s;
const QString kTipado = u"'PROCEDIMENTO ' || P.PROCEDIMENTO"_s;
// A sanction tied to a contract: by its key, or by the contract's code typed with it.
const QString kSancaoComContrato =
    u"T.PK_CONTRATOS IS NOT NULL OR S.FK_CONTRATOS IS NOT NULL OR TRIM(S.CONTRATO) <> ''"_s;
const QString kSolucaoContratoDaSancao =
    u"INFORME NA SANCAO O CONTRATO DO MODULO CONTRATOS, OU RETIRE O CONTRATO QUE NAO EXISTE MAIS"_s;
// Limits CONTRATOS, under the alias T, to one row for each entity, code and GANTOR, so that a
// repeated contract is not reported twice. The condition is tied to that alias and to this table.
const QString kUmContrato = primeiraLinha(u"CONTRATOS"_s, u"T"_s, {u"EMPRESA"_s, u"CODIGO"_s, u"GANTOR"_s});

// Gives one row per body, from the purchasing rows by homologation date and from the typed
// procedures by result date. The profiles differ between the halves: a purchasing row gives P for
// an adhesion and N otherwise, while a typed body with G is written as P and keeps any other
// profile. The test IS NULL beside NOT IN is needed because a null modality makes NOT IN unknown,
// and the row would disappear. SEMTIPO is the constant 'N' for purchasing rows.
QString entidadesAta(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The body of a purchasing row is the adhered body when the row names one, else the entity itself.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(tipo(Tabela::Licitatorio)) +
           u" AS ID_CONTRATACAO, "_s +
           txt(orgaoDaAta(), 20) + u" AS INSMF, "_s +
           txt(u"CASE WHEN "_s + marca(u"C.CARONA"_s) + u" = 'S' THEN 'P' ELSE 'N' END"_s, 1) +
           u" AS PERFIL, CAST(C.DTAUTORIZA_CARONA_RP AS DATE) AS DATAE, 'N' AS SEMTIPO, "_s + referencia() +
           u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"C.CODIF_ORGAO_CARONA"_s) + u" WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + noPeriodo(u"C.DTHOM"_s) + u" AND ("_s + kModalidade +
           u" NOT IN (1, 5, 11, 12) OR "_s + kModalidade + u" IS NULL) UNION SELECT "_s + txt(u"E.CGC"_s, 18) +
           u", "_s + txt(u"P.ID"_s, 40) + u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s +
           txt(u"CASE WHEN "_s + perfil(u"O.PERFIL"_s) + u" = 'G' THEN 'P' ELSE "_s + perfil(u"O.PERFIL"_s) + u" END"_s,
               1) +
           u", P.DTSESSAO, "_s + semTipo() + u", "_s + referencia(kTipado) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"O.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM AND "_s + doTipo(u"P.CODPROC NOT IN "_s + kSemContratacao) +
           u" ORDER BY 2, 3, 1, 7"_s;
}

QList<SincJsonMembro> membrosEntidadeAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + SomenteNumeros(q.texto(u"INSMF"));
    // The document written is the one tested: the body's, or the entity's own CNPJ when the entity is
    // the only body of its record.
    const QString documento = SomenteNumeros(q.texto(u"INSMF"));
    // The kind and the document are checked under the procedure's reference alone. The longer name
    // in id ends with the document, which is empty in the very case that the second check reports.
    a.checaTipo(s, a.referencia(u"ID_CONTRATACAO"));
    if (documento.isEmpty())
        a.rejeita(s, a.referencia(u"ID_CONTRATACAO"), u"CNPJ DO ORGAO INVALIDO"_s, kSolucaoFornecedor);
    const QString perfil = q.texto(u"PERFIL").trimmed();
    // cnpj_entidade goes through textoLivre() because its absence was rejected just above, and a
    // second check would report the same fault twice. The acceptance date comes from DATAE, which
    // is the adhesion's authorization for a purchasing row and the session date for a typed one.
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        SincContrataLayout::textoLivre(u"cnpj_entidade"_s, documento),
        a.texto(s, u"perfil"_s, perfil, id),
        // Only a participant accepts the registration; the managing body has no date of acceptance.
        perfil == u"P" ? a.data(s, u"data_aceite"_s, q.campo(u"DATAE"), id)
                       : SincContrataLayout::dataLivre(u"data_aceite"_s, q.campo(u"DATAE")),
    };
}

// The identifier of a purchasing row is built with the fixed kind 'AA', whatever its modality. Its
// validity runs 365 days from the start, so a start of 10/03/2022 gives an end of 10/03/2023. The
// typed half joins the procedure's bodies and keeps those with profile G, which gives one record
// per managing body; the others are reported through entidadesAta. ORDER BY uses positions:
// identifier, managing document, CGC and REF.
QString atas(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // An own registration is managed by the entity itself. A typed procedure has bodies only when it has
// a registration, so one whose number is blank is still selected, and named.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           txt(kAta, 20) + u" AS ATA, "_s + txt(kAnoAta, 10) +
           u" AS ANOATA, CAST(C.VALOR AS NUMERIC(18,2)) AS VALOR, "_s +
           daAta(u"C.DT_ATA_ORGAO_CARONA"_s, u"CAST(C.DTREAL AS DATE)"_s) + u" AS INICIO, DATEADD(365 DAY TO "_s +
           daAta(u"C.DT_ATA_ORGAO_CARONA"_s, u"CAST(C.DTREAL AS DATE)"_s) + u") AS FIM, "_s +
           txt(orgaoDaAta(), 20) + u" AS INSMF, "_s +
           sequenciaPncp(u"PK_CADLIC_PNCP"_s) + u" AS ID_PNCP, "_s + referencia() +
           u" AS REF FROM CADLIC C LEFT JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"_s +
           pncpDaLicitacao() + umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"C.CODIF_ORGAO_CARONA"_s) + u" WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + comAta() + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s + txt(u"P.ID"_s, 40) + u", "_s +
           txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) + u", CAST(P.VRINICIAL AS NUMERIC(18,2)), P.VIGENI, P.VIGENF, "_s +
           txt(u"F.INSMF"_s, 20) + u", "_s + txt(marca(u"P.ID_PNCP"_s, u"'0'"_s), 50) + u", "_s + referencia(kTipado) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_ORGAOS O ON O.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"O.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND P.DTRES BETWEEN :INICIO AND :FIM AND "_s + perfil(u"O.PERFIL"_s) +
           u" = 'G' ORDER BY 2, 8, 1, 10"_s;
}

// The name for errors includes the managing body, as one procedure can yield several rows that
// differ in nothing else.
QList<SincJsonMembro> membrosAta(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + q.texto(u"ATA").trimmed() + u" / "_s +
                         SomenteNumeros(q.texto(u"INSMF"));
    // The year and the middle part "-1-" are passed to numeroPncp(), but the sequence is not, so
    // the statement must keep selecting it as ID_PNCP. INICIO is written twice, as signature and
    // as start, because the query has no separate signature date; a missing start is therefore
    // checked under both names.
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.numeroPncp(s, u"id_ata_pncp"_s, q.texto(u"ANOATA"), u"-1-"_s, true, id),
        a.texto(s, u"cnpj_gerenciador"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.texto(s, u"numero_ata"_s, q.texto(u"ATA"), id),
        a.codigo(s, u"ano_ata"_s, q.texto(u"ANOATA"), 4, id),
        a.data(s, u"data_assinatura"_s, q.campo(u"INICIO"), id),
        a.data(s, u"data_inicio"_s, q.campo(u"INICIO"), id),
        a.data(s, u"data_fim"_s, q.campo(u"FIM"), id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
    };
}

// The purchasing half starts from the bids and matches CADPRO_FINAL on process, supplier and last
// session, so a supplier's bids from earlier sessions do not give extra rows. The procurement is
// reached through the session key, and by process number just when no session row was found;
// without that condition a bid with a session could also join every procurement sharing its
// number. Where the supplier's key is missing, MIN() picks one DESFOR row for the code, so a
// repeated code does not multiply the bid.
QString classificacoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // A bid reaches its procurement through its session, or through its process number when typed
    // without one; its supplier by key, or by code.
    return u"SELECT "_s + txt(u"E.CGC"_s, 18) + u" AS CGC, "_s + id(u"'AA'"_s) + u" AS ID_CONTRATACAO, "_s +
           txt(kAta, 20) + u" AS ATA, "_s + txt(kAnoAta, 10) + u" AS ANOATA, "_s + txt(u"F.INSMF"_s, 20) +
           u" AS INSMF, "_s + txt(u"RF.SUBEM"_s, 10) + u" AS CLASSIFICA, 'N' AS SEMTIPO, "_s + referencia() +
           u" AS REF FROM PROLICS LF JOIN CADPRO_FINAL RF ON RF.NUMLIC = LF.NUMLIC"
           " AND RF.ULT_SESSAO = LF.SESSAO AND RF.CODIF = LF.CODIF"
           " LEFT JOIN CADLIC_SESSAO S ON S.PK_CADLIC_SESSAO = LF.FK_CADLIC_SESSAO"
           " JOIN CADLIC C ON C.PK_CADLIC = S.FK_CADLIC OR (S.PK_CADLIC_SESSAO IS NULL AND C.NUMLIC = LF.NUMLIC)"
           " LEFT JOIN DESFOR F ON F.PK_DESFOR = COALESCE(LF.FK_DESFOR,"
           " (SELECT MIN(X.PK_DESFOR) FROM DESFOR X WHERE X.CODIF = LF.CODIF))"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s + comAta() + u" AND "_s + noPeriodo(u"C.DTHOM"_s) +
           u" AND "_s + marca(u"RF.STATUS"_s, u"'C'"_s) + u" = 'C' UNION SELECT "_s + txt(u"E.CGC"_s, 18) + u", "_s +
           txt(u"P.ID"_s, 40) + u", "_s + txt(u"P.NUMATA"_s, 20) + u", "_s + txt(u"P.ANOATA"_s, 10) +
           u", "_s + txt(u"F.INSMF"_s, 20) + u", "_s + txt(u"L.CLASSIFICA"_s, 10) + u", "_s + semTipo() + u", "_s +
           referencia(kTipado) +
           u" FROM VESKO_PROCEDIMENTOS P JOIN VESKO_LICITANTES L ON L.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"L.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) +
           u" AND "_s + doTipo(u"P.CODPROC = 'AA'"_s) + u" AND P.DTRES BETWEEN :INICIO AND :FIM ORDER BY 2, 6, 5, 1, 8"_s;
}

QList<SincJsonMembro> membrosClassificacao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATACAO") + u" / "_s + q.texto(u"ATA").trimmed() + u" / "_s +
                         SomenteNumeros(q.texto(u"INSMF"));
    // The kind is checked under the procedure's reference, without the registration and the
    // supplier. The typed half admits procedures through doTipo() for AA and marks them in
    // SEMTIPO.
    a.checaTipo(s, a.referencia(u"ID_CONTRATACAO"));
    // The position comes from SUBEM for a bid and from CLASSIFICA for a typed bidder, both under
    // the alias CLASSIFICA, so this function needs no knowledge of the source.
    return {
        a.texto(s, u"cnpj_procedimento"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"numero_ata"_s, q.texto(u"ATA"), id),
        a.codigo(s, u"ano_ata"_s, q.texto(u"ANOATA"), 4, id),
        a.texto(s, u"licitante"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.numero(s, u"ordem"_s, q.texto(u"CLASSIFICA"), id),
    };
}

// Takes both identifiers as they are stored, GANTOR for the contract and CONTRATO_XML for the
// procurement, and builds neither from kind and number. A contract with no signature date is
// selected whatever the period, so that membrosContrato can report it; a plain BETWEEN would drop
// it without notice.
QString contratos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, "_s + sequenciaPncp(u"PK_CONTRATOS_PNCP"_s) +
           u" AS ID_PNCP, T.CONTRATO_XML AS ID_CONTRATACAO, T.CODIGO, T.ANO AS ANOCONTRATO, F.INSMF, "_s +
           processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, T.OBJETO, T.DTASSI, T.DTPUBL, T.VIGENI, T.VIGENF, E.CPF_AUTORID, T.VALCON,"
           " 'CONTRATO ' || T.PK_CONTRATOS AS REF FROM CONTRATOS T"_s +
           processoDe(u"T.NUMLIC"_s, u"T.EMPRESA"_s) + u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"T.CODIF"_s) + pncpDoContrato() + u" WHERE "_s +
           daExecucao(u"T.EMPRESA"_s, ent) + u" AND "_s + kUmContrato +
           u" AND (T.DTASSI BETWEEN :INICIO AND :FIM OR T.DTASSI IS NULL) ORDER BY T.PK_CONTRATOS"_s;
}

// The contract's number is the whole number before "/"; a code typed otherwise goes as typed and
// rejects the file, so the user learns which contract to mend while the other files are written.
QString numeroContrato(ContrataArquivo &a, SincWriterShell &s, const QString &codigo) {
    // The parsed number is written without the part after the slash: "12/2024" gives "12".
    if (const auto n = ContrataValores::numeroAntesDaBarra(codigo))
        return QString::number(*n);
    a.rejeita(s, codigo.trimmed(), u"NUMERO DO CONTRATO INVALIDO"_s,
              u"INFORME NO MODULO CONTRATOS O NUMERO DO CONTRATO SOMENTE COM ALGARISMOS ANTES DA \"/\""_s);
    // A code that cannot be read as a number keeps its text before the slash, so "12A/2024" is
    // rejected and written as "12A". The record stays recognizable, and no false number takes its
    // place.
    const qsizetype barra = codigo.indexOf(u'/');
    return (barra < 0 ? codigo : codigo.left(barra)).trimmed();
}

QList<SincJsonMembro> membrosContrato(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATO");
    // Checks the signature before the members are built. The date itself is then written through
    // dataLivre(), so a missing one gives a single error.
    a.checaAssinatura(s, id, q.texto(u"CODIGO"));
    const QString cgc = SomenteNumeros(q.texto(u"CGC"));
    // One CGC fills both cnpj_contratante and cnpj_procedimento, as the statement reads a single
    // entity for the contract. The number goes through textoLivre() because numeroContrato has
    // already rejected a bad one. That call has a side effect on the shell and must stay a single
    // call, or the rejection would be repeated.
    return {
        a.texto(s, u"cnpj_contratante"_s, cgc, id),
        a.texto(s, u"id_contrato"_s, q.texto(u"ID_CONTRATO"), id),
        a.numeroPncp(s, u"id_contrato_pncp"_s, q.texto(u"ANOCONTRATO"), u"-2-"_s, false, id),
        a.texto(s, u"cnpj_procedimento"_s, cgc, id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        SincContrataLayout::textoLivre(u"numero_contrato"_s, numeroContrato(a, s, q.texto(u"CODIGO"))),
        a.codigo(s, u"ano_contrato"_s, q.texto(u"ANOCONTRATO"), 4, id),
        a.texto(s, u"contratado"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO")), id),
        // Named by the signature's check.
        SincContrataLayout::dataLivre(u"data_assinatura"_s, q.campo(u"DTASSI")),
        // The extract is published after the contract is signed and reported.
        SincContrataLayout::dataLivre(u"data_publicacao"_s, q.campo(u"DTPUBL")),
        a.data(s, u"data_inicio"_s, q.campo(u"VIGENI"), id),
        a.data(s, u"data_fim"_s, q.campo(u"VIGENF"), id),
        a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id),
        a.valor(s, u"valor"_s, q.campo(u"VALCON"), id),
    };
}

// Reads one row per amendment and takes the entity, supplier, process and original value from its
// contract. The period is that of DTLAN, which is also the signature date; an amendment without it
// is selected in any run, so that the data() check can report it. The year of the term comes from
// DATAINSC, and the same date stands in for a missing publication date.
QString alteracoes(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, A.TIPO_TCE, A.CODIGO AS TERMO,"
           " EXTRACT(YEAR FROM A.DATAINSC) AS TERMO_ANO, F.INSMF, "_s +
           processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, A.TIPOHIST AS OBJETO, A.DTLAN AS DTASSI,"
           " COALESCE(A.DTPUBLICACAO, A.DATAINSC) AS DTPUBL, A.DATAABERTURA AS VIGENI,"
           " A.DATAENCERRAMENTO AS VIGENF, E.CPF_AUTORID, T.VALCON, A.VALOR,"
           " 'ADITAMENTO ' || A.PK_CONTRATOSADITAMENTO AS REF"
           " FROM CONTRATOSADITAMENTO A LEFT JOIN CONTRATOS T ON T.PK_CONTRATOS = A.FK_CONTRATOS"_s +
           processoDe(u"T.NUMLIC"_s, u"T.EMPRESA"_s) + u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"T.CODIF"_s) + u" WHERE "_s + daExecucao(u"T.EMPRESA"_s, ent) +
           u" AND (A.DTLAN BETWEEN :INICIO AND :FIM OR A.DTLAN IS NULL)"
           " ORDER BY T.PK_CONTRATOS, A.DTLAN, A.CODIGO, A.PK_CONTRATOSADITAMENTO"_s;
}

QList<SincJsonMembro> membrosAlteracao(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATO") + u" / "_s + q.texto(u"TERMO").trimmed();
    const QString tipoTce = q.texto(u"TIPO_TCE").trimmed();
    // The missing kind has to be caught here. tipoTermoContrato() returns a number, which
    // QString::number() turns into text, so the check on tipo_termo below would not see that the
    // source column was blank.
    if (tipoTce.isEmpty())
        a.falta(s, u"tipo_termo"_s, id, u"VALOR NUMERICO NAO INFORMADO EM"_s);
    // The value written is the contract's, not the amendment's. A kind that changes the value adds
    // VALOR to VALCON: 100,000.00 and 25,000.00 give 125,000.00, and a reduction must be stored as
    // a negative VALOR, so that -30,000.00 gives 70,000.00. For the other kinds VALCON goes
    // unchanged. If either part is null the total stays null, so the check on valor reports a
    // missing value instead of accepting half a sum.
    vesko::db::Value total = q.campo(u"VALCON");
    if (ContrataValores::alteraValorContrato(tipoTce))
        total = q.nulo(u"VALCON") || q.nulo(u"VALOR") ? vesko::db::Value()
                                                       : vesko::db::Value(q.valor(u"VALCON") + q.valor(u"VALOR"));
    // A suppression larger than the contract leaves nothing the court can take as its value.
    if (!total.isNull() && total.toCurrency() < vesko::Currency())
        a.rejeita(s, id + u" / valor"_s, u"VALOR DO CONTRATO NEGATIVO APOS A ALTERACAO"_s,
                  u"CONFIRA NO MODULO CONTRATOS O VALOR DO ADITAMENTO "_s + q.texto(u"TERMO").trimmed());
    // The members take the total computed above, which is still written when it was rejected as
    // negative. A total of exactly zero is not rejected by that test.
    return {
        a.texto(s, u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_contrato"_s, q.texto(u"ID_CONTRATO"), id),
        a.numero(s, u"tipo_termo"_s, QString::number(ContrataValores::tipoTermoContrato(tipoTce)), id),
        a.numero(s, u"numero_termo"_s, SomenteNumeros(q.texto(u"TERMO")), id),
        a.codigo(s, u"ano_termo"_s, q.texto(u"TERMO_ANO"), 4, id),
        a.texto(s, u"contratado"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO")), id),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTASSI"), id),
        SincContrataLayout::dataLivre(u"data_publicacao"_s, q.campo(u"DTPUBL")),
        // An amendment that changes no term carries none.
        SincContrataLayout::dataLivre(u"data_inicio"_s, q.campo(u"VIGENI")),
        SincContrataLayout::dataLivre(u"data_fim"_s, q.campo(u"VIGENF")),
        a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id),
        a.valor(s, u"valor"_s, total, id),
    };
}

// Rows of one commitment are summed, so two of 300.00 and 200.00 give one record of 500.00, with
// the smallest REF text as its name. GROUP BY lists positions and skips 13 and 15, which are the
// aggregates SUM and MIN; a column inserted in the SELECT moves these numbers and those of ORDER
// BY. Every other column takes part in the grouping, so rows that differ in date, process or the
// first 1024 characters of the text remain separate records.
QString substitutivos(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    // A commitment stands for a contract when it carries the court's contract identifier and no
    // contract of the contract module; one without its allocation, its process or its date is still
    // selected, and named. A commitment kept on several rows is one record of their sum.
    return u"SELECT T.CGC, E.CONTRATO_TCE AS ID_CONTRATO, "_s + sequenciaPncp(u"PK_CADLIC_PNCP"_s) +
           u" AS ID_PNCP, E.NEMPG, E.DATAE, EXTRACT(YEAR FROM E.DATAE) AS ANO, "_s + id(tipo(Tabela::Licitatorio)) +
           u" AS ID_CONTRATACAO, G.INSMF, "_s + processo() +
           u" AS PROCESSO, L.PROCESSO_ANO, CAST(SUBSTRING(E.PRODU FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETO,"
           " T.CPF_AUTORID, SUM(E.VADEM) AS VADEM, F.EXTRA, MIN('EMPENHO ' || E.PK_DESPES) AS REF FROM DESPES E"
           " LEFT JOIN DESDIS F ON F.PK_DESDIS = E.FK_DESDIS"_s +
           umaLinha(u"DESFOR"_s, u"G"_s, u"CODIF"_s, u"E.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA T ON T.EMPRESA = F.EMPRESA"_s + processoDe(u"E.NUMLIC"_s, u"F.EMPRESA"_s) +
           u" LEFT JOIN CADLIC C ON C.NUMLIC = L.NUMLIC"_s + pncpDaLicitacao() + u" WHERE "_s +
           daExecucao(u"F.EMPRESA"_s, ent) +
           u" AND (E.DATAE BETWEEN :INICIO AND :FIM OR E.DATAE IS NULL) AND NULLIF(TRIM(E.CONTRATO), '') IS NULL"
           " AND COALESCE(NULLIF(TRIM(F.EXTRA), ''), 'N') = 'N' AND TRIM(E.CONTRATO_TCE) <> ''"
           " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14 ORDER BY 5, 4, 15"_s;
}

QList<SincJsonMembro> membrosSubstitutivo(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // The commitment's number completes the name because several commitments can carry the same
    // contract identifier. It is also part of the file's key list in arquivos2024Contratos.
    const QString id = a.referencia(u"ID_CONTRATO") + u" / "_s + q.texto(u"NEMPG").trimmed();
    const QString cgc = SomenteNumeros(q.texto(u"CGC"));
    // Only a budget commitment stands for a contract: an allocation not marked either way is named.
    if (q.texto(u"EXTRA").trimmed().isEmpty())
        a.rejeita(s, id, u"DOTACAO DO EMPENHO SEM INDICACAO DE ORCAMENTARIA OU EXTRAORCAMENTARIA"_s,
                  u"INFORME NA DOTACAO DO EMPENHO "_s + q.texto(u"NEMPG").trimmed() + u" SE E EXTRAORCAMENTARIA"_s);
    // The year passed to numeroPncp() is that of the commitment date, so a commitment without date
    // lacks the year too. As the date is also checked as data_empenho, one gap in the source can
    // affect two members.
    return {
        a.texto(s, u"cnpj_contratante"_s, cgc, id),
        a.texto(s, u"id_contrato"_s, q.texto(u"ID_CONTRATO"), id),
        a.numeroPncp(s, u"id_contrata_pncp"_s, q.texto(u"ANO"), u"-1-"_s, false, id),
        a.texto(s, u"numero_empenho"_s, q.texto(u"NEMPG"), id),
        a.data(s, u"data_empenho"_s, q.campo(u"DATAE"), id),
        a.texto(s, u"cnpj_procedimento"_s, cgc, id),
        a.texto(s, u"id_procedimento"_s, q.texto(u"ID_CONTRATACAO"), id),
        a.texto(s, u"contratado"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.texto(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"PROCESSO_ANO"), 4, id),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"OBJETO")), id),
        a.texto(s, u"cpf_autoridade"_s, SomenteNumeros(q.texto(u"CPF_AUTORID")), id),
        a.valor(s, u"valor"_s, q.campo(u"VADEM"), id),
    };
}

// Sanctions reach their contract by its key; sanctions typed before the key was kept reach it by the
// contract's code within the procedure's entity.
QString sancoesContratado(SincParametros &p, const SincRun &run) {
    // Starts from the typed procedures and their sanctions, chosen by notification date, and keeps
    // those that point to a contract by key or by text. kSancaoComContrato is a chain of OR
    // conditions, so the parentheses around it are required; without them the period and entity
    // would bind to its last or first part alone. In REF, joining text to a null key gives null,
    // so a sanction whose contract is missing falls back to its own key, as in "SANCAO 31".
    const QString ent = p.entidades(run);
    p.periodo(run);
    // A sanction typed with a contract that no contract row answers is still selected, and named.
    return u"SELECT E.CGC, T.GANTOR AS ID_CONTRATO, F.INSMF, S.TIPO, S.NUMLEI, S.ANOLEI, S.DTINI, S.DTFIM, S.ESFERA,"
           " T.PK_CONTRATOS, COALESCE('CONTRATO ' || T.PK_CONTRATOS, 'SANCAO ' || S.SANCAO) AS REF"
           " FROM VESKO_PROCEDIMENTOS P JOIN VESKO_SANCOES S ON S.PROCEDIMENTO = P.PROCEDIMENTO"_s +
           umaLinha(u"DESFOR"_s, u"F"_s, u"CODIF"_s, u"S.CODIF"_s) +
           u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.EMPRESA LEFT JOIN CONTRATOS T ON "_s + contratoDaSancao(u"T"_s) +
           u" WHERE "_s + daExecucao(u"P.EMPRESA"_s, ent) + u" AND ("_s + kSancaoComContrato +
           u") AND S.DTNOTIF BETWEEN :INICIO AND :FIM ORDER BY P.PROCEDIMENTO, S.SANCAO"_s;
}

QList<SincJsonMembro> membrosSancaoContratado(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    const QString id = a.referencia(u"ID_CONTRATO") + u" / "_s + SomenteNumeros(q.texto(u"INSMF")) + u" / "_s +
                         q.texto(u"TIPO").trimmed();
    // The key shows whether the LEFT JOIN found the contract. ID_CONTRATO cannot serve for this,
    // because a contract that exists may have a blank GANTOR, which is a different error.
    const bool semContrato = q.nulo(u"PK_CONTRATOS");
    if (semContrato)
        a.rejeita(s, id, u"CONTRATO DA SANCAO NAO ENCONTRADO"_s, kSolucaoContratoDaSancao);
    // With no contract the identifier is written empty and unchecked, since the rejection above
    // already covers it; with one, a blank identifier is reported by texto(). fundamentacao() gets
    // no values, so the columns it needs must come from the current row: NUMLEI and ANOLEI are
    // selected under their own names and are not read elsewhere in this function.
    QList<SincJsonMembro> m{
        a.texto(s, u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC")), id),
        semContrato ? SincContrataLayout::textoLivre(u"id_contrato"_s, QString())
                    : a.texto(s, u"id_contrato"_s, q.texto(u"ID_CONTRATO"), id),
        a.texto(s, u"contratado"_s, SomenteNumeros(q.texto(u"INSMF")), id),
        a.numero(s, u"tipo_sancao"_s, q.texto(u"TIPO"), id),
        a.fundamentacao(s, id),
    };
    // prazoDaSancao() likewise gets just the shell and the name, and its result goes between the
    // legal basis and amplitude. DTINI and DTFIM are not read in this function, so their aliases
    // should not be changed on the assumption that they are unused.
    return m << a.prazoDaSancao(s, id) << a.texto(s, u"amplitude"_s, q.texto(u"ESFERA"), id);
}

} // namespace

// Each entry ties a file to the function that builds its SQL and the one that turns a row into
// members, and the two agree through column aliases. Unlike the files of the earlier years, each
// of these has its own SEQ, 7 to 13, equal to its number in the box. The last field holds member
// names that the row function writes, so a member renamed there must be renamed here.
QList<DefinicaoArquivo> arquivos2024Contratos() {
    // The common start of three key lists. The contract file uses it alone, while amendments add
    // numero_termo and commitments add numero_empenho, since one contract can have several of
    // either.
    const QStringList contrato{u"cnpj_contratante"_s, u"id_contrato"_s};
    return {
        {u"07. Entidade-Ata"_s, u"entidade_ata.json"_s, u"7. ENTIDADE ATA"_s, 7, u"ENTIDADE ATA"_s, &entidadesAta,
         &membrosEntidadeAta, QStringList{u"cnpj_procedimento"_s, u"id_procedimento"_s, u"cnpj_entidade"_s}},
        {u"08. Ata-Registro"_s, u"ata_registro.json"_s, u"8. ATA REGISTRO"_s, 8, u"ATA REGISTRO"_s, &atas,
         &membrosAta,
         QStringList{u"cnpj_procedimento"_s, u"id_procedimento"_s, u"numero_ata"_s, u"cnpj_gerenciador"_s}},
        {u"09. Classificação-Ata"_s, u"classificacao_ata.json"_s, u"9. CLASSIFICACAO ATA"_s, 9,
         u"CLASSIFICACAO ATA"_s, &classificacoes, &membrosClassificacao,
         QStringList{u"cnpj_procedimento"_s, u"id_procedimento"_s, u"numero_ata"_s, u"licitante"_s}},
        {u"10. Contrato"_s, u"contrato.json"_s, u"10. CONTRATO"_s, 10, u"CONTRATO"_s, &contratos, &membrosContrato,
         contrato},
        {u"11. Alteração-Contratual"_s, u"alteracao_contratual.json"_s, u"11. ALTERACAO CONTRATUAL"_s, 11,
         u"ALTERACAO CONTRATUAL"_s, &alteracoes, &membrosAlteracao, contrato + QStringList{u"numero_termo"_s}},
        {u"12. Substitutivo-Contrato"_s, u"substitutivo_contrato.json"_s, u"12. SUBSTITUTIVO CONTRATO"_s, 12,
         u"SUBSTITUTIVO CONTRATO"_s, &substitutivos, &membrosSubstitutivo, contrato + QStringList{u"numero_empenho"_s}},
        // Two fines of one law on one contract are two sanctions the record cannot tell apart (it
        // carries no notification date): the file repeats them.
        {u"13. Sanção-Contratado"_s, u"sancao_contratado.json"_s, u"13. SANCAO CONTRATADO"_s, 13,
         u"SANCAO CONTRATADO"_s, &sancoesContratado, &membrosSancaoContratado, std::nullopt},
    };
}
