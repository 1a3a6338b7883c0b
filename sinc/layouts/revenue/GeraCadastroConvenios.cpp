/*
 * Lists the agreements of the run's period and entities with a single query and turns each row
 * into one cadastro_convenio record. Seleciona binds the parameters and opens m_sel on the text
 * built by Sql; GravaRegistro then reads the current row of that same m_sel, so the selection must
 * be open first and the column aliases in Sql must match the names read there. The SQL helpers
 * refer to the agreement as A and fit only a query that gives CADCONV that alias. The checks
 * report through the shell, and those for the kind of term and a party's document also refuse the
 * file.
 */
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

const QString kTipo = QStringLiteral("CADASTRO CONVENIO");
// The same number that opens this layout's status text; it ties the error rows to the layout.
constexpr int kSeq = 16;

// Each name here has its define in GravaRegistro: a field added, renamed or dropped must change in
// both places.
const QStringList kOrdem{"num_processo",
                         "ano_processo",
                         "tipo_termo",
                         "numero_termo",
                         "ano_termo",
                         "id_termo",
                         "versao_termo",
                         "cnpj_transferidor",
                         "valor_previsto_t",
                         "cnpj_recebedor",
                         "contrapartida_prevista",
                         "cod_banco",
                         "num_agencia",
                         "num_conta_bancaria",
                         "origem_recurso",
                         "objeto",
                         "data_assinatura",
                         "data_inicio",
                         "data_fim"};

} // namespace

// `ent` is appended straight after the period condition, so it must be empty or begin with " AND".
// A TIPO outside the lists, or NULL, reads as 'OT'. TIPOESFERA decides the origin of funds unless
// it is NULL or 'X': 'X' with LEGISLACAOTIPO '2' gives 'E'. A party without INSMF takes the
// entity's own CGC. The join on versions multiplies rows: an agreement amended once in PRAZO and
// twice in VALOR gives two rows, and one never amended gives a single row with ADITADO ''.
QString GeraCadastroConvenios::Sql(const QString &ent) {
    // The court imposes no order: agreements come by number and year, each one's amendments in the
    // order they were recorded. The two period conditions stand in parentheses so that the entity
    // condition applies to both: without them an agreement published in the period would be listed
    // for every entity of the database.
    // An agreement without planned amounts is registered with 0.00 in them: the register states what
    // the term foresees, and a term may foresee no transfer or counterpart; it is not a movement that
    // a missing amount would misstate.
    return QStringLiteral(
               "SELECT A.CONVENIO, A.ANO, "
               "CASE WHEN A.TIPO IN ('1', '2', '3', '4', '5', '6', '7', '8') THEN 'CV' WHEN A.TIPO = '10' "
               "THEN 'AC' "
               "WHEN A.TIPO = '11' THEN 'CR' ELSE 'OT' END AS TIPOTERMO, "
               "A.NUMCONV AS NUMEROTERMO, A.NUMCONV AS IDTERMO, A.ANO AS ANOTERMO, "
               "COALESCE(X.INSMF, e.CGC) AS TRANSFERIDORCNPJ, COALESCE(A.VALOR, 0) AS VALORTRANSFERIDO, "
               "COALESCE(W.INSMF, e.CGC) AS RECEBEDORCNPJ, COALESCE(A.VALORCONTRAPARTIDA, 0) AS "
               "CONTRAPARTIDA, "
               "C.BANCO, SUBSTRING(C.AGENCIA FROM 1 FOR 4) AS AGENCIA, C.CONTA, "
               "CASE WHEN A.TIPOESFERA IS NOT NULL AND A.TIPOESFERA <> 'X' THEN A.TIPOESFERA "
               "WHEN A.LEGISLACAOTIPO IN ('1', '4') THEN 'F' WHEN A.LEGISLACAOTIPO IN ('2', '5') THEN 'E' "
               "ELSE 'M' END AS ORIGEMRECURSO, "
               "A.ESPECIF AS OBJETO, COALESCE(A.DTPUB, A.DATA) AS DATAASSINATURA, A.DATA AS DATAINIVIGENCIA, "
               "A.DTVENC AS DATAFIMVIGENCIA, COALESCE(AD.ADITADO, '') AS ADITADO "
               "FROM CADCONV A JOIN TABEMPRESA e ON e.EMPRESA = A.EMPRESA") +
           // The parties are read once each though the register holds a creditor twice.
           sincfilhos::CredorPorCodigo(QStringLiteral("W"), QStringLiteral("A.CODIF"), true) +
           sincfilhos::CredorPorCodigo(QStringLiteral("X"), QStringLiteral("A.CODIF_CONC"), true) +
           ContaDoConvenio(QStringLiteral("C")) + VersoesDoTermo(QStringLiteral("AD")) +
           QStringLiteral(" WHERE (A.DTPUB BETWEEN :INICIO AND :FIM OR A.DATA BETWEEN :INICIO AND :FIM)") + ent +
           SoUmaVez() +
           QStringLiteral(" ORDER BY A.CONVENIO, A.ANO, AD.PK_CADCONVADITAMENTO");
}

QString GeraCadastroConvenios::ContaDoConvenio(const QString &alias) {
    // The account is matched by its number alone. When DESCON lacks it, bank, agency and number
    // all come back NULL, even though the agreement itself names an account.
    return sincfilhos::PrimeiraQue(QStringLiteral("DESCON"), alias, QStringLiteral("PK_DESCON"),
                                   QStringLiteral("%1.CONTA = A.CONTA"), true);
}

QString GeraCadastroConvenios::SoUmaVez() {
    // IS NOT DISTINCT FROM lets a NULL year or entity match another NULL; with "=" the subquery
    // would find no row and the agreement would be dropped. Of two alike rows with keys 12 and 40
    // only 12 is kept.
    return QStringLiteral(" AND A.PK_CADCONV = (SELECT MIN(Z.PK_CADCONV + 0) FROM CADCONV Z WHERE Z.CONVENIO ="
                          " A.CONVENIO AND Z.ANO IS NOT DISTINCT FROM A.ANO AND Z.EMPRESA IS NOT DISTINCT FROM"
                          " A.EMPRESA)");
}

// The kind is normalised in the inner query, before the grouping: ' prazo ' under key 5 and
// 'PRAZO' under key 9 become one row, PRAZO with key 5. NULL and unlisted kinds share the ''
// group. The kinds listed must stay the same as those in VersaoTermo. The X in here is local to
// the subquery and does not clash with the creditor joined as X in Sql.
QString GeraCadastroConvenios::VersoesDoTermo(const QString &alias) {
    // One record per version of the term: amendments of one kind (typed in any case, with blanks
    // around) are one version, as the court reads the term and its version as one.
    return QStringLiteral(
               " LEFT JOIN (SELECT X.CONVENIO, X.ADITADO, MIN(X.PK_CADCONVADITAMENTO) AS PK_CADCONVADITAMENTO "
               "FROM (SELECT D.CONVENIO, D.PK_CADCONVADITAMENTO, CASE UPPER(TRIM(D.TIPOHIST)) "
               "WHEN 'PRAZO' THEN 'PRAZO' WHEN 'VALOR' THEN 'VALOR' WHEN 'PRAZO E VALOR' THEN 'PRAZO E VALOR' "
               "WHEN 'RESCISAO' THEN 'RESCISAO' ELSE '' END AS ADITADO FROM CADCONVADITAMENTO D) X "
               "GROUP BY X.CONVENIO, X.ADITADO) %1 ON %1.CONVENIO = A.CONVENIO")
        .arg(alias);
}

void GeraCadastroConvenios::VerificaConta(SincWriterShell &shell, int SEQ, const QString &convenio,
                                          const QString &banco, const QString &agencia, const QString &conta) {
    // Blanks count as missing, and one missing part is enough for the row.
    if (!banco.trimmed().isEmpty() && !agencia.trimmed().isEmpty() && !conta.trimmed().isEmpty())
        return;
    shell.AdicionaErro(SEQ, QStringLiteral("CONTA CORRENTE"),
                       conta.trimmed().isEmpty() ? QStringLiteral("Convênio ") + convenio.trimmed() : conta,
                       QStringLiteral("CONTA NÃO RELACIONADA AO CONVENIO"),
                       QStringLiteral("INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É "
                                      "UTILIZADA PARA O REPASSE!"));
}

void GeraCadastroConvenios::VerificaTipo(SincWriterShell &shell, int SEQ, const QString &convenio,
                                         const QString &numero, const QString &tipo) {
    // `tipo` has to be the kind as stored: the TIPOTERMO column of Sql is never blank, since its
    // CASE ends in 'OT', and would always pass here.
    if (!tipo.trimmed().isEmpty())
        return;
    shell.AdicionaErro(SEQ, QStringLiteral("CONVÊNIO"), QStringLiteral("Convênio %1 / tipo").arg(convenio.trimmed()),
                       QStringLiteral("Tipo do convênio não informado: convênio ") + numero,
                       QStringLiteral("Informe o tipo do convênio no módulo Zadiva: Cadastros Auxiliares, Convênios"));
    shell.RejeitaArquivo();
}

void GeraCadastroConvenios::VerificaDocumentoParte(SincWriterShell &shell, int SEQ, const QString &convenio,
                                                   const QString &papel, const QString &documento) {
    // Only digits count, so a document holding nothing but punctuation is treated as missing.
    if (!SomenteNumeros(documento).isEmpty())
        return;
    shell.AdicionaErro(SEQ, QStringLiteral("CONVÊNIO"), QStringLiteral("Convênio %1 / %2").arg(convenio, papel),
                       QStringLiteral("CPF/CNPJ do %1 do convênio não informado: convênio %2").arg(papel, convenio),
                       QStringLiteral("Informe o %1 do convênio e o seu CPF/CNPJ no módulo Zadiva: Cadastros Auxiliares,"
                                      " Convênios")
                           .arg(papel));
    shell.RejeitaArquivo();
}

// Expects the kind as VersoesDoTermo gives it; a kind added in only one of the two would end as
// "01" or never arrive.
QString GeraCadastroConvenios::VersaoTermo(const QString &ADITADO) {
    // A kind typed with blanks around is the same kind.
    const QString a = ADITADO.trimmed().toUpper();
    if (a == u"PRAZO")
        return QStringLiteral("03");
    if (a == u"VALOR")
        return QStringLiteral("04");
    if (a == u"PRAZO E VALOR")
        return QStringLiteral("05");
    if (a == u"RESCISAO")
        return QStringLiteral("08");
    // Reached both by an agreement without amendments and by an amendment of an unlisted kind, as
    // both arrive as ''.
    return QStringLiteral("01");
}

SincSelection &GeraCadastroConvenios::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    // Must come before Abre: the condition's text goes into Sql while `valores` carries the
    // parameters the query is opened with.
    const QString ent = valores.condicaoEntidades(run, QStringLiteral("A.EMPRESA"));
    m_sel.Abre(Sql(ent), valores);
    return m_sel;
}

void GeraCadastroConvenios::GravaRegistro(SincWriterShell &shell) {
    // An agreement without its bank account is still written; the court refuses it later, so the
    // user is told now.
    VerificaConta(shell, kSeq, m_sel.texto(u"CONVENIO"), m_sel.texto(u"BANCO"), m_sel.texto(u"AGENCIA"),
                  m_sel.texto(u"CONTA"));

    const QString registro = QStringLiteral("convênio ") + m_sel.texto(u"CONVENIO");
    SincRegistro r;
    r.define("num_processo", SincFormato::codigo(m_sel.texto(u"CONVENIO"), 9));
    r.define("ano_processo", SincFormato::codigo(m_sel.texto(u"ANO"), 9));
    r.define("tipo_termo", m_sel.texto(u"TIPOTERMO"));
    r.define("numero_termo", SomenteNumeros(m_sel.texto(u"NUMEROTERMO")));
    r.define("ano_termo", m_sel.texto(u"ANOTERMO"));
    // Joined without separators: kind CV, number 45 and year 2023 give CV452023. All versions of
    // an agreement share this identifier and differ only in versao_termo.
    r.define("id_termo",
             m_sel.texto(u"TIPOTERMO") + m_sel.texto(u"IDTERMO") + m_sel.texto(u"ANOTERMO"));
    r.define("versao_termo", VersaoTermo(m_sel.texto(u"ADITADO")));
    r.define("cnpj_transferidor",
             ZerosEsquerdaVerificado(shell, 14, SomenteNumeros(m_sel.texto(u"TRANSFERIDORCNPJ")), kSeq, kTipo,
                                     QStringLiteral("cnpj_transferidor"), registro));
    r.define("valor_previsto_t", SincFormato::valor(m_sel.valor(u"VALORTRANSFERIDO")));
    r.define("cnpj_recebedor",
             ZerosEsquerdaVerificado(shell, 14, SomenteNumeros(m_sel.texto(u"RECEBEDORCNPJ")), kSeq, kTipo,
                                     QStringLiteral("cnpj_recebedor"), registro));
    r.define("contrapartida_prevista", SincFormato::valor(m_sel.valor(u"CONTRAPARTIDA")));
    r.define("cod_banco", m_sel.texto(u"BANCO"));
    // Sql has already cut the agency to its first four characters, so "1234-5" arrives as "1234"
    // and its check digit is not written.
    r.define("num_agencia", SomenteNumeros(m_sel.texto(u"AGENCIA")));
    r.define("num_conta_bancaria", SomenteNumeros(m_sel.texto(u"CONTA")));
    r.define("origem_recurso", m_sel.texto(u"ORIGEMRECURSO"));
    r.define("objeto", m_sel.texto(u"OBJETO"));
    // The publication date, or the start date when there is none; the record then carries the same
    // date here and in data_inicio.
    r.define("data_assinatura", SincFormato::data(m_sel.data(u"DATAASSINATURA")));
    r.define("data_inicio", SincFormato::data(m_sel.data(u"DATAINIVIGENCIA")));
    r.define("data_fim", SincFormato::data(m_sel.data(u"DATAFIMVIGENCIA")));
    r.grava(shell, u"cadastro_convenio", kOrdem);
}
