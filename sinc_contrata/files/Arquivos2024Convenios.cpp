// Files 14 to 17 of 2024 on: the agreements with their amendments, and the start and completion of the
// public works of the contracts, from the suite's own registers alone.
#include "sinc_contrata/files/Arquivos2024.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc_contrata/files/ContrataSql.h"
#include "sinc_contrata/files/ContrataValores.h"

using namespace Qt::StringLiterals;
using namespace ContrataSql;

namespace {

// The grantor and the grantee of an agreement, each read once from the creditors' register.
const QString kPartes = umaLinha(u"DESFOR"_s, u"CC"_s, u"CODIF"_s, u"C.CODIF_CONC"_s) +
                        umaLinha(u"DESFOR"_s, u"CV"_s, u"CODIF"_s, u"C.CODIF"_s);

// Selects the agreements whose DATA lies in the period, both ends included; a row with no DATA
// never matches. The aliases are a contract with membrosConvenio, which reads the columns by these
// names, so a change here must be repeated there.
QString convenios(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    // Called for its effect on p, since nothing is returned into the text: the query below names
    // :INICIO and :FIM.
    p.periodo(run);
    // CC and CV are the same register joined twice, so their INSMF columns need separate aliases.
    // The primary key closes the ORDER BY, so rows that tie on company and agreement still come
    // out in a fixed order.
    return u"SELECT CC.INSMF AS CNPJ_CONCEDENTE, C.CONVENIO AS ID_CONVENIO, CV.INSMF AS CNPJ_CONVENENTE,"
           " C.TIPO_ATIVIDADE, C.NUMCONV, C.ANO, C.PROCESSO, D.BANCO, D.AGENCIA, D.CONTA AS CONTA_BANCO, C.ESPECIF,"
           " C.DTASSI, C.DATA, C.DTVENC, C.VALORCONTRAPARTIDA, C.VALOR, 'CONVENIO ' || C.PK_CADCONV AS REF"
           " FROM CADCONV C"_s +
           kPartes + umaLinha(u"DESCON"_s, u"D"_s, u"CONTA"_s, u"C.CONTA"_s) + u" WHERE "_s +
           daExecucao(u"C.EMPRESA"_s, ent) + u" AND "_s +
           primeiraLinha(u"CADCONV"_s, u"C"_s, {u"EMPRESA"_s, u"CONVENIO"_s}) +
           u" AND C.DATA BETWEEN :INICIO AND :FIM ORDER BY C.EMPRESA, C.CONVENIO, C.PK_CADCONV"_s;
}

// Turns the current row of the convenios query into one record. A missing bank account is reported
// through rejeita, but the function does not stop there: the full list of members is still built
// and returned.
QList<SincJsonMembro> membrosConvenio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // Passed to the checks below together with each member's name, so that a message can point to
    // the agreement.
    const QString id = a.referencia(u"ID_CONVENIO");
    // The court takes no agreement without its bank account; the user is told which one to mend.
    if (q.nulo(u"CONTA_BANCO"))
        a.rejeita(s, q.texto(u"ID_CONVENIO").trimmed(), u"CONTA NÃO RELACIONADA AO CONVENIO"_s,
                  u"INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É UTILIZADA PARA O REPASSE!"_s);
    // A braced list is evaluated from left to right, so the checks run in the order the members
    // are written. C.ANO feeds both ano_convenio and ano_processo, as the query brings no separate
    // year for the process.
    return {
        a.texto(s, u"cnpj_concedente"_s, SomenteNumeros(q.texto(u"CNPJ_CONCEDENTE")), id),
        a.texto(s, u"id_convenio"_s, q.texto(u"ID_CONVENIO"), id),
        a.texto(s, u"cnpj_convenente"_s, SomenteNumeros(q.texto(u"CNPJ_CONVENENTE")), id),
        a.numero(s, u"tipo_convenio"_s, q.texto(u"TIPO_ATIVIDADE"), id),
        a.numero(s, u"numero_convenio"_s, q.texto(u"NUMCONV"), id),
        a.codigo(s, u"ano_convenio"_s, q.texto(u"ANO"), 4, id),
        a.numero(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.codigo(s, u"ano_processo"_s, q.texto(u"ANO"), 4, id),
        a.texto(s, u"codigo_banco"_s, q.texto(u"BANCO"), id),
        a.texto(s, u"numero_agencia"_s, q.texto(u"AGENCIA"), id),
        // Named by the account's check.
        SincContrataLayout::textoLivre(u"numero_conta_bancaria"_s, q.texto(u"CONTA_BANCO")),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"ESPECIF")), id),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTASSI"), id),
        a.data(s, u"data_inicio"_s, q.campo(u"DATA"), id),
        a.data(s, u"data_fim"_s, q.campo(u"DTVENC"), id),
        a.valor(s, u"contrapartida"_s, q.campo(u"VALORCONTRAPARTIDA"), id),
        a.valor(s, u"valor"_s, q.campo(u"VALOR"), id),
    };
}

// Starts from the amendments, and the period tests their own DTLAN, not the agreement's DATA: an
// agreement of an earlier year appears here when it is amended now. An amendment with no DTLAN
// passes in every period, and its ANO_TERMO is then null as well. INICIO falls back to DTLAN when
// DATAINSC is null.
QString alteracoesConvenio(SincParametros &p, const SincRun &run) {
    const QString ent = p.entidades(run);
    p.periodo(run);
    return u"SELECT CC.INSMF AS CNPJ_CONCEDENTE, C.CONVENIO AS ID_CONVENIO, CV.INSMF AS CNPJ_CONVENENTE,"
           " A.TIPO_ADITIVO, A.VALOR AS VALOR_ADITIVO, A.TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO_TERMO, C.PROCESSO,"
           " C.ANO, A.DESCRICAO, A.DTLAN, COALESCE(A.DATAINSC, A.DTLAN) AS INICIO, A.DATAENCERRAMENTO, C.VALOR,"
           " 'ADITAMENTO ' || A.PK_CADCONVADITAMENTO AS REF"
           " FROM CADCONVADITAMENTO A LEFT JOIN CADCONV C ON C.PK_CADCONV = A.FK_CADCONV"_s +
           kPartes + u" WHERE "_s + daExecucao(u"C.EMPRESA"_s, ent) +
           u" AND (A.DTLAN BETWEEN :INICIO AND :FIM OR A.DTLAN IS NULL)"
           " ORDER BY C.EMPRESA, C.CONVENIO, A.DTLAN, A.TERMO, A.PK_CADCONVADITAMENTO"_s;
}

// Writes one record per amendment, mixing two sources: parties, process and base value come from
// the agreement, while term, dates and description come from the amendment.
QList<SincJsonMembro> membrosAlteracaoConvenio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // The term is added because one agreement may have several amendments, and its number alone
    // would not tell which one a message is about.
    const QString id = a.referencia(u"ID_CONVENIO") + u" / "_s + q.texto(u"TERMO").trimmed();
    const QString tipo = q.texto(u"TIPO_ADITIVO").trimmed();
    // Checked by hand because tipo_termo is written below from QString::number, which never gives
    // an empty text, so a blank kind could not be noticed there.
    if (tipo.isEmpty())
        a.falta(s, u"tipo_termo"_s, id, u"VALOR NUMERICO NAO INFORMADO EM"_s);
    // The amendments of value (kinds 01 to 03) are told apart by their value: one without it is named.
    if (q.nulo(u"VALOR_ADITIVO") && (tipo == u"01" || tipo == u"02" || tipo == u"03"))
        a.falta(s, u"valor"_s, id, u"VALOR NUMERICO NAO INFORMADO EM"_s);
    const vesko::Currency aditivo = q.valor(u"VALOR_ADITIVO");
    // The value sent is the agreement's value plus this row's amendment: 1000.00 with an amendment
    // of 250.00 gives 1250.00. When the agreement has no value the total stays null, so that the
    // amendment alone is not passed off as the total.
    const vesko::db::Value total =
        q.nulo(u"VALOR") ? vesko::db::Value() : vesko::db::Value(q.valor(u"VALOR") + aditivo);
    // The description is cut to 120 characters after RetiraQuebraLinha, so the limit counts the
    // text as it is written.
    return {
        a.texto(s, u"cnpj_concedente"_s, SomenteNumeros(q.texto(u"CNPJ_CONCEDENTE")), id),
        a.texto(s, u"id_convenio"_s, q.texto(u"ID_CONVENIO"), id),
        a.texto(s, u"cnpj_convenente"_s, SomenteNumeros(q.texto(u"CNPJ_CONVENENTE")), id),
        a.numero(s, u"tipo_termo"_s, QString::number(ContrataValores::tipoTermoConvenio(tipo, aditivo)), id),
        a.texto(s, u"numero_termo"_s, SomenteNumeros(q.texto(u"TERMO")), id),
        a.codigo(s, u"ano_termo"_s, q.texto(u"ANO_TERMO"), 4, id),
        a.numero(s, u"numero_processo"_s, q.texto(u"PROCESSO"), id),
        a.texto(s, u"ano_processo"_s, SomenteNumeros(q.texto(u"ANO")), id),
        a.texto(s, u"objeto"_s, RetiraQuebraLinha(q.texto(u"DESCRICAO")).left(120), id),
        a.data(s, u"data_assinatura"_s, q.campo(u"DTLAN"), id),
        a.data(s, u"data_inicio"_s, q.campo(u"INICIO"), id),
        // An amendment that changes no term carries none.
        SincContrataLayout::dataLivre(u"data_fim"_s, q.campo(u"DATAENCERRAMENTO")),
        a.valor(s, u"valor"_s, total, id),
    };
}

// One row per link between a work and a contract.
QString obras(SincParametros &p, const SincRun &run, const QString &data) {
    // The argument data is joined into the SQL as a column name of CADOBRA and cannot be a bound
    // parameter; pass only fixed names, as the two callers do.
    const QString ent = p.entidades(run);
    p.periodo(run);
    // The inner joins drop a link whose contract or work is absent, while a contract with no
    // TABEMPRESA row is kept with a null CGC. The entity is tested on the contract, not on the
    // work.
    return u"SELECT E.CGC, T.GANTOR, O.NUMERO, O.LAT_INICIAL, O.LONG_INICIAL, O.LAT_FINAL, O.LONG_FINAL,"
           " O.DATAINI, O.DATAREC, 'OBRA ' || O.PK_CADOBRA AS REF FROM CONTRATOS_OBRA C"
           " JOIN CONTRATOS T ON T.PK_CONTRATOS = C.FK_CONTRATOS JOIN CADOBRA O ON O.PK_CADOBRA = C.FK_CADOBRA"
           " LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.EMPRESA WHERE "_s +
           daExecucao(u"T.EMPRESA"_s, ent) + u" AND O."_s + data +
           u" BETWEEN :INICIO AND :FIM ORDER BY O.NUMERO, T.GANTOR, C.PK_CONTRATOS_OBRA"_s;
}

QList<SincJsonMembro> membrosObraInicio(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // The contract is part of the reference because the same work comes once for each contract it
    // is linked to.
    const QString id = a.referencia(u"NUMERO") + u" / "_s + q.texto(u"GANTOR").trimmed();
    // The court reads the coordinates as the signed decimals the register keeps.
    using ContrataValores::coordenada;
    // DATAINI is also the column this file's query filters on, so a work without a start date
    // never gets here.
    return {
        a.texto(s, u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_contrato"_s, q.texto(u"GANTOR"), id),
        a.texto(s, u"id_obra"_s, q.texto(u"NUMERO"), id),
        a.texto(s, u"inicio_segmento_latitude"_s, coordenada(q.texto(u"LAT_INICIAL")), id),
        a.numero(s, u"inicio_segmento_longitude"_s, coordenada(q.texto(u"LONG_INICIAL")), id),
        a.numero(s, u"fim_segmento_latitude"_s, coordenada(q.texto(u"LAT_FINAL")), id),
        a.numero(s, u"fim_segmento_longitude"_s, coordenada(q.texto(u"LONG_FINAL")), id),
        a.data(s, u"data_inicio"_s, q.campo(u"DATAINI"), id),
    };
}

// The rows are chosen by DATACON, but the date written is DATAREC, so the two may differ or the
// second may be null.
QList<SincJsonMembro> membrosObraFim(ContrataArquivo &a, SincWriterShell &s) {
    const SincConsulta &q = a.q();
    // The work's number is enough here, as the record carries no contract.
    const QString id = a.referencia(u"NUMERO");
    return {
        a.texto(s, u"cnpj_contratante"_s, SomenteNumeros(q.texto(u"CGC")), id),
        a.texto(s, u"id_obra"_s, q.texto(u"NUMERO"), id),
        // A completed work may not be received yet.
        SincContrataLayout::dataLivre(u"data_recebimento"_s, q.campo(u"DATAREC")),
    };
}

} // namespace

QList<DefinicaoArquivo> arquivos2024Convenios() {
    // The lambdas fix the third argument of obras, giving it the same two parameters as the other
    // queries. The names in the closing lists are those the member functions write, so a renamed
    // member must be changed in both places.
    return {
        {u"14. Convênio"_s, u"convenio.json"_s, u"14. CONVENIO"_s, 14, u"CONVENIO"_s, &convenios, &membrosConvenio,
         QStringList{u"cnpj_concedente"_s, u"id_convenio"_s}},
        {u"15. Alteração-Convênio"_s, u"alteracao_convenio.json"_s, u"15. ALTERACAO CONVENIO"_s, 15,
         u"ALTERACAO CONVENIO"_s, &alteracoesConvenio, &membrosAlteracaoConvenio,
         QStringList{u"cnpj_concedente"_s, u"id_convenio"_s, u"numero_termo"_s}},
        {u"16. Obra-Início"_s, u"obra_inicio.json"_s, u"16. OBRA INICIO"_s, 16, u"OBRA INICIO"_s,
         [](SincParametros &p, const SincRun &r) { return obras(p, r, u"DATAINI"_s); }, &membrosObraInicio,
         QStringList{u"cnpj_contratante"_s, u"id_obra"_s, u"id_contrato"_s}},
        // A work of two contracts is written once per contract, the same record twice.
        {u"17. Obra-Fim"_s, u"obra_fim.json"_s, u"17. OBRA FIM"_s, 17, u"OBRA FIM"_s,
         [](SincParametros &p, const SincRun &r) { return obras(p, r, u"DATACON"_s); }, &membrosObraFim,
         std::nullopt},
    };
}

// Joins the three groups into the full list, procedures first, then contracts, then the agreements
// and works above.
const QList<DefinicaoArquivo> &arquivosContrata2024() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls copy nothing.
    static const QList<DefinicaoArquivo> lista = arquivos2024Procedimentos() + arquivos2024Contratos() + arquivos2024Convenios();
    return lista;
}
