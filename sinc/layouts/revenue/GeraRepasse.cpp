/*
 * Writes one repasse record per group of money transfers between two entities in the period.
 * Seleciona binds the period and the entity filter and opens the text built by Sql; GravaRegistro
 * then turns the current row of that same selection into the record's elements, finding each
 * column by its alias, so a renamed alias must change in both places. The year is fixed at
 * construction and steers joins, filter and elements alike: 2023 stands apart, and from 2025 the
 * joins go by stored keys.
 */
#include "sinc/layouts/revenue/GeraRepasse.h"
#include "sinc/writer/SincFilhos.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"

namespace {

// Each row lists the eleven elements of a record in writing order, picked by IndiceAnoSinc. The
// first holds the names that only the 2023 branch of GravaRegistro defines, such as
// cnpj_transferidor; the other two hold the same names as each other in a different order.
const QStringList kOrdem[3] = {
    {"cnpj_transferidor", "cnpj_recebedor", "id_documento", "tipo_termo", "numero_termo", "data_repasse",
     "tipo_repasse", "historico", "cpf_ordenador", "fonte_recurso", "valor"},
    {"cnpj_ug", "cnpj_recebedor", "id_documento", "cnpj_concedente", "id_convenio", "data_repasse",
     "tipo_repasse", "historico", "cpf_ordenador", "fonte_recurso", "valor"},
    {"cnpj_concedente", "cnpj_recebedor", "cnpj_ug", "cpf_ordenador", "data_repasse", "fonte_recurso",
     "historico", "id_convenio", "id_documento", "tipo_repasse", "valor"},
};

// The unit of the transfer's origin entity (`condicao`, %1 for the unit): several units may meet it
// (a unit stored twice, two units of one court code); the transfer is one record, under the first.
QString unidadeDeOrigem(const QString &condicao) {
    return sincfilhos::PrimeiraQue(QStringLiteral("TABUNIDADE"), QStringLiteral("F"), QStringLiteral("PK_TABUNIDADE"),
                                   condicao, true) +
           u' ';
}

QString cnpj(const QString &texto) {
    return SincFormato::codigo(RetiraAcentos(NormalizaTexto(texto)), 14);
}

} // namespace

QString AbreviaturaMes(int mes) {
    static const char *const nomes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    // The range is tested before the index is formed, so 0 or 13 gives an empty text and never
    // reads outside the array.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nomes[mes - 1]) : QString();
}

GeraRepasse::GeraRepasse(vesko::data::TFDConnection &conexao, int ano) : m_sel(conexao), m_ano(ano) {
    // The index is not kept: a year the function refuses stops here, at construction, and not at
    // the first record.
    IndiceAnoSinc(ano);
}

// The inner select gives one line per transfer and the outer one sums those alike in every
// grouping column. In 2023 IDDOC is only the year, so two transfers of 100.00 and 50.00 with the
// same date, entities, kind, source, officer and history become one row of 150.00; in other years
// the transfer's number keeps them apart. `ent` goes straight after the period condition, so it
// must be empty or begin with " AND".
QString GeraRepasse::Sql(int ano, const QString &ent) {
    const bool a2023 = ano == 2023, a2025 = ano >= 2025;
    // The first source that is not NULL wins: the discount detail (X), then the expense (E), then
    // the revenue (G). Outside 2023 the points are taken out, so '1.500' becomes '1500'.
    const QString fonte =
        a2023 ? QStringLiteral("COALESCE(%1, %2, %3)")
                    .arg(sincfilhos::CodigoDePartes(QStringLiteral("X.FONINDUSO || X.FONGRUPO")),
                         sincfilhos::CodigoDePartes(QStringLiteral("E.FONINDUSO || E.FONGRUPO")),
                         sincfilhos::CodigoDePartes(QStringLiteral("G.FONINDUSO || G.FONGRUPO")))
              : QStringLiteral("COALESCE(REPLACE(X.FONTE_STN, '.', ''), REPLACE(E.FONTE_STN, '.', ''), "
                               "REPLACE(G.FONTE_STN, '.', ''))");
    // Returns ('R') and payments between the executive and a fund, and to or from a consortium (11).
    QString tipo = QStringLiteral("CASE WHEN (O.TIPO = 1 AND D.TIPO = 2) OR (O.TIPO = 2 AND D.TIPO = 1) THEN "
                                  "CASE WHEN T.TIPODEVOLUCAO = 'R' THEN '1' ELSE '2' END ");
    // The destination is tested first, so it decides when both sides are 11. A payment from 1 to
    // 11 gives '8' and its return '7'; from 11 to 1 the payment gives '7' and the return '8'. In
    // 2023 these pairs fall to the ELSE below, as '5' or '6'.
    if (!a2023)
        tipo +=
            QStringLiteral("WHEN D.TIPO = 11 THEN CASE WHEN T.TIPODEVOLUCAO = 'R' THEN '7' ELSE '8' END "
                           "WHEN O.TIPO = 11 THEN CASE WHEN T.TIPODEVOLUCAO = 'R' THEN '8' ELSE '7' END ");
    tipo += QStringLiteral("ELSE CASE WHEN T.TIPODEVOLUCAO = 'R' THEN '5' ELSE '6' END END");
    tipo = sincfilhos::ComTipoDaEntidade({QStringLiteral("O"), QStringLiteral("D")}, tipo);

    QString linhas = QStringLiteral("SELECT ");
    // W is joined only outside 2023, so this column and its place in `colunas` must come and go
    // together.
    if (!a2023)
        linhas += QStringLiteral("W.CGC AS CNPJUG, ");
    // SUM passes over NULL amounts, so SEMVALOR carries the number of a transfer without amount
    // through the grouping, for GravaRegistro to name it.
    linhas +=
        QStringLiteral(
            "O.CGC AS CNPJ_ORIG, D.CGC AS CNPJ_DEST, EXTRACT(MONTH FROM T.DTLAN) AS IDMES, %1 AS IDDOC, "
            "T.DTLAN AS DATA_REPASSE, T.HISTO, "
            "%4 AS ORDENADOR, "
            "%2 AS FONTE, %3 AS TIPO, T.VALOR, IIF(T.VALOR IS NULL, T.TRANSFENTIDADE, NULL) AS SEMVALOR "
            "FROM TRANSFENTIDADE T JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
            "JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO ")
            .arg(a2023 ? QStringLiteral("EXTRACT(YEAR FROM T.DTLAN)") : QStringLiteral("T.TRANSFENTIDADE"),
                 fonte, tipo,
                 // 2023 finds the unit by its audit code and power, not by its local code: a unit
                 // without either may be the origin's, whose officer is then not known.
                 sincfilhos::CpfDoLiquidante(
                     QStringLiteral("Z"), {QStringLiteral("F.LIQUIDANTE_CPF"), QStringLiteral("O.CPF_AUTORID")},
                     a2023 ? sincfilhos::UnidadeIlegivel({QStringLiteral("F")}, {"CODAUDESP", "PODER"})
                           : sincfilhos::UnidadeIlegivel({QStringLiteral("F")})));
    // From 2025 the source rows are reached by primary key and the unit must match the entity's DB
    // as well as its code. Before that, X is found by the origin account's two numbers, and E and
    // G by ficha number.
    if (a2025)
        linhas += QStringLiteral(
            "LEFT JOIN DESCON_DETALHE X ON X.PK_DESCON_DETALHE = T.FK_FK_TRANSFENTIDADE_CONTADORI "
            "LEFT JOIN DESDIS E ON E.PK_DESDIS = T.FK_DESDIS LEFT JOIN TABEMPRESA W ON W.EMPRESA = "
            "T.ENTIDADEORIGEM "
            "LEFT JOIN RECDIS G ON G.PK_RECDIS = T.FK_RECDIS") +
                  unidadeDeOrigem(QStringLiteral("%1.DB = O.DB AND %1.CODLO = O.CODLO_TCE")) +
                  sincfilhos::JuncaoLiquidante(QStringLiteral("Z"), QStringLiteral("F.%1"), true, QStringLiteral("T.DTLAN")) +
                  u' ';
    else
        linhas +=
            QStringLiteral(
                "LEFT JOIN DESCON_DETALHE X ON X.CONTA = T.CONTAORIGEM AND X.CONTAD = T.CONTADORIGEM%3 %1"
                "%4%2")
                .arg(a2023 ? QString()
                           : QStringLiteral("LEFT JOIN TABEMPRESA W ON W.EMPRESA = T.ENTIDADEORIGEM "),
                     unidadeDeOrigem(a2023 ? QStringLiteral("(%1.CODAUDESP = O.COD_SAE_MUN OR %1.CODAUDESP ="
                                                            " O.CODAUDESP) AND %1.PODER < '90'")
                                           : QStringLiteral("%1.CODLO = O.CODLO_TCE")),
                     // An expense or a revenue ficha stored twice gives the transfer its source once.
                     sincfilhos::FichaDaDespesa(QStringLiteral("E"), QStringLiteral("T.FICHADESPESA"), true),
                     sincfilhos::FichaDaReceita(QStringLiteral("G"), QStringLiteral("T.FICHARECEITA"), true)) +
            sincfilhos::JuncaoLiquidante(QStringLiteral("Z"), QStringLiteral("F.%1"), false, QStringLiteral("T.DTLAN")) +
            u' ';
    linhas += QStringLiteral("WHERE T.DTLAN BETWEEN :INICIO AND :FIM") + ent;

    // One list serves both SELECT and GROUP BY, so the two cannot drift apart. CNPJUG needs no
    // place in the ORDER BY: it is read through the same origin entity as CNPJ_ORIG.
    const QString colunas =
        QStringLiteral("%1CNPJ_ORIG, CNPJ_DEST, IDMES, IDDOC, DATA_REPASSE, HISTO, ORDENADOR, "
                       "FONTE, TIPO")
            .arg(a2023 ? QString() : QStringLiteral("CNPJUG, "));
    // The court imposes no order: transfers come by month, number (the year in 2023), date and then
    // the other grouping columns, so that 2023's running number in id_documento is the same from
    // one run to the next.
    return QStringLiteral(
               "SELECT %1, CAST(SUM(VALOR) AS NUMERIC(18,2)) AS VALOR, MAX(SEMVALOR) AS SEMVALOR FROM (%2) GROUP BY %1 "
               "ORDER BY IDMES, IDDOC, DATA_REPASSE, CNPJ_ORIG, CNPJ_DEST, TIPO, FONTE, ORDENADOR, HISTO")
        .arg(colunas, linhas);
}

SincSelection &GeraRepasse::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    QString ent;
    // In 2023 `ent` stays empty, and the period alone limits the transfers.
    if (m_ano != 2023) {
        // Origin or destination among the run's entities, in a consolidated run too.
        const QString marcas = valores.entidades(run);
        // Both IN lists use the same marks, so the values are bound once. For a run of entity 1,
        // transfers 1 to 2 and 2 to 1 are kept and 2 to 3 is left out.
        ent = QStringLiteral(" AND (T.ENTIDADEORIGEM IN %1 OR T.ENTIDADEDESTINO IN %1)").arg(marcas);
    }
    m_sel.Abre(Sql(m_ano, ent), valores);
    return m_sel;
}

void GeraRepasse::GravaRegistro(SincWriterShell &shell) {
    // A row of the transfer without amount: the sum would state the transfer short (or as 0.00).
    sincdespesa::VerificaValor(shell, m_ano == 2023 ? 17 : 16, QStringLiteral("REPASSE"),
                               QStringLiteral("Repasse ") + m_sel.texto(u"SEMVALOR"), !m_sel.nulo(u"SEMVALOR"),
                               dadosdespesa::Movimento::Repasse);
    SincRegistro r;
    const QString mes = AbreviaturaMes(m_sel.inteiro(u"IDMES"));
    if (m_ano == 2023) {
        r.define("cnpj_transferidor", cnpj(m_sel.texto(u"CNPJ_ORIG")));
        r.define("tipo_termo", QString());
        r.define("numero_termo", QString());
        // The year is shared by all rows of the month, so the row's position makes the number
        // distinct: March 2023 at position 5 gives "MAR2023_5". It therefore depends on the ORDER
        // BY in Sql.
        r.define("id_documento",
                 mes + m_sel.texto(u"IDDOC") + QLatin1Char('_') + QString::number(m_sel.posicao()));
    } else {
        // The selection has no column for these two, but the orders after the first list them, so
        // they are defined empty.
        r.define("cnpj_concedente", QString());
        r.define("id_convenio", QString());
        r.define("cnpj_ug", cnpj(m_sel.texto(u"CNPJUG")));
        // Here IDDOC is the transfer's own number, so no position is needed: transfer 123 of March
        // gives "MAR123".
        r.define("id_documento", mes + m_sel.texto(u"IDDOC"));
    }
    r.define("cnpj_recebedor", cnpj(m_sel.texto(u"CNPJ_DEST")));
    r.define("cpf_ordenador", SincFormato::codigo(m_sel.texto(u"ORDENADOR"), 11));
    r.define("data_repasse", SincFormato::data(m_sel.data(u"DATA_REPASSE")));
    r.define("fonte_recurso", m_sel.texto(u"FONTE"));
    r.define("historico", RetiraQuebraLinha(RetiraAcentos(m_sel.texto(u"HISTO"))));
    r.define("tipo_repasse", m_sel.texto(u"TIPO"));
    r.define("valor", SincFormato::valorAbsoluto(m_sel.valor(u"VALOR")));
    // Every name in the chosen order has been defined by now, by the year's branch or by the
    // common lines; a new element needs both its define and its place in kOrdem.
    r.grava(shell, u"repasse", kOrdem[IndiceAnoSinc(m_ano)]);
}
