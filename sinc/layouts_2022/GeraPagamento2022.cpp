/*
 * Writes the payments of a period to one of two XML files, payroll or other, as m_folha says.
 * SelecaoSql joins each payment split to its commitment, liquidation, bank account and, outside
 * payroll, creditor and fiscal documents, then sums the splits into records. Seleciona opens that
 * query on CdsAux(), and GravaRegistro turns the current row into named elements, which the order
 * lists put in sequence. Each variant has columns the other lacks, so the m_folha branches in the
 * SQL, in GravaRegistro and in the order lists have to agree. Missing data is reported and the
 * record is written all the same.
 */
#include "sinc/layouts_2022/GeraPagamento2022.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2022/SincDespesa2022.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using sincdespesa::AdicionaOrdenadorAusente;
using sincdespesa::NaturezaSql;
using sincdespesa::OrdenadorSql;
using namespace sincdespesa2022;

namespace {

// Payroll has fifteen elements, the other file twenty. They share fourteen; tipo_despesa is
// payroll's own, while the creditor and the five document elements belong to the other file. A new
// element needs its name here and its value in GravaRegistro.
const QStringList kOrdemFolha = {"cnpj_ug",       "cod_uo",         "numero_empenho",  "data_empenho",
                                 "numero_liquidacao", "data_liquidacao", "cod_subelemento_despesa",
                                 "tipo_despesa",  "parcela",        "data_pagamento",  "numero_pagamento",
                                 "tipo_pagamento", "cpf_ordenador", "fonte_recurso",   "valor"};
const QStringList kOrdemOutros = {"cnpj_ug",          "cod_uo",           "numero_empenho",
                                  "data_empenho",     "numero_liquidacao", "data_liquidacao",
                                  "cod_subelemento_despesa", "credor",     "cod_documento",
                                  "chave_nfe",        "numero_documento", "data_documento",
                                  "valor_documento",  "parcela",          "data_pagamento",
                                  "numero_pagamento", "tipo_pagamento",   "cpf_ordenador",
                                  "fonte_recurso",    "valor"};

} // namespace

QString GeraPagamento2022::NomeArquivo() const {
    return m_folha ? QStringLiteral("pagamento_folha.xml") : QStringLiteral("pagamento_outros.xml");
}

QString GeraPagamento2022::TextoStatus() const {
    return m_folha ? QStringLiteral("15. PAGAMENTO FOLHA ") : QStringLiteral("16. PAGAMENTO OUTROS ");
}

QString GeraPagamento2022::Raiz() const {
    return m_folha ? QStringLiteral("pagamentos_folha") : QStringLiteral("pagamentos_outros");
}

// Builds the text in three parts that depend on the variant: grupo (columns of the record),
// colunas (where the extra ones come from) and juncoes (the joins they need). filtroEntidades
// follows the payroll condition directly, so it has to start with its own AND or be empty.
QString GeraPagamento2022::SelecaoSql(bool folha, const QString &filtroEntidades) {
    // These names are the outer select list and the GROUP BY at once, so each has to be an alias
    // of the inner query. They also decide what makes a separate record: splits of one order that
    // differ in FONTE or ORDENADOR are not summed together.
    QString grupo = QStringLiteral("EMPRESA, CNPJUG, CODUO, DATAEMP, DATALIQ, NEMPG, NUMSUB, SUBEM, DTLAN, COD_TCE,"
                                   " FONTE, ORDENADOR");
    QString colunas;
    // Stays empty for payroll, whose extra columns come from tables joined in both variants.
    QString juncoes;
    if (folha) {
        grupo += QStringLiteral(", ORDPG, TIPO_DESPESA");
        // Both texts for colunas start with a comma because they are pasted right behind "AS
        // ORDENADOR". A nature of 3.1.90.13.01 gives OP and 3.1.90.11.01 gives DP; a null one also
        // falls to ELSE and gives DP. GravaRegistro writes the value as it is.
        colunas = QStringLiteral(", A.ORDPG, CASE WHEN B.CATEC STARTING WITH '3.1.90.13' THEN 'OP' ELSE 'DP' END"
                                 " AS TIPO_DESPESA");
    } else {
        // The fiscal document's own date under a name of its own: the payment's date is DTLAN.
        grupo += QStringLiteral(", ORDPGSEQ, INSMF, CODTIP, CODIF, NOTA, SERIE, DTNOTA, VALORNF, TIPONOTA, CHAVENFE");
        // Missing document values get defaults here: amount 0, kind '00' and an empty access key.
        // NOTA, SERIE and DTNOTA have none and can reach GravaRegistro as null. Only the first two
        // characters of TIPO_PB are kept, so 'AB12' becomes 'AB'.
        colunas = QStringLiteral(", A.ORDPGSEQ, F.INSMF, F.CODTIP, B.CODIF, N.NOTA, N.SERIE, N.DTLAN AS DTNOTA,"
                                 " COALESCE(N.VALORNF, 0) AS VALORNF,"
                                 " COALESCE(SUBSTRING(N.TIPO_PB FROM 1 FOR 2), '00') AS TIPONOTA,"
                                 " COALESCE(N.NFE_CHAVE_ACESSO, '') AS CHAVENFE");
        // A liquidation with several fiscal documents is paid in one record (the court reads its order
        // as unique), with the first document's number, series, date and kind and the sum of all:
        // never one record per document each with the whole amount paid.
        juncoes = sincfilhos::CredorPorCodigo(QStringLiteral("F"), QStringLiteral("B.CODIF"), true) +
                  sincfilhos::NotasPorSubempenho(QStringLiteral("N")) +
                  QStringLiteral(" ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB");
    }
    // A payment split stored without amount keeps its group in the file, so the writer lists it.
    // An order paid in cheques on several days of the period is one record (its number is what the
    // court reads as unique), dated by its first cheque.
    // The liquidation paid, once: a reversal row of the same liquidation number must not count the
    // payment twice. Its date is the liquidation's first.
    // A payment whose commitment's unit, nature or creditor the registers lack is written and named
    // (SEMCADASTRO), never left out of both files.
    const auto codigo = [](const char *coluna) { return QStringLiteral("NULLIF(TRIM(%1), '')").arg(QLatin1String(coluna)); };
    // Each entry pairs the key of a joined register with the text that names what was looked for.
    // In SQL a concatenation with a null part is null, and codigo turns a blank code into null, so
    // a text exists only when the codes in it are filled in: a ficha without UNIDADE gives null,
    // not a name with a gap.
    QList<sincfilhos::Cadastro> cadastros{
        {QStringLiteral("T.PK_TABUNIDADE"), QStringLiteral("'unidade ' || %1 || '.' || %2 || '.' || %3 || ' da ficha ' || C.FICHA")
                                                .arg(codigo("C.PODER"), codigo("C.ORGAO"), codigo("C.UNIDADE"))},
        {QStringLiteral("Y.PK_TABCATEC"), QStringLiteral("'natureza ' || ") + codigo("B.CATEC")}};
    // Alias F is joined only outside payroll; this entry in the payroll query would refer to a
    // table that is not there.
    if (!folha)
        cadastros.append({QStringLiteral("F.PK_DESFOR"), QStringLiteral("'credor ' || ") + codigo("B.CODIF")});
    // V holds one row per commitment and liquidation number: rows of 10 March and 20 March give
    // one line dated 10 March. It is an inner join, so a payment needs a liquidation in VIEWLIQ.
    // COALESCE on CHEQN keeps splits whose cheque number is null, which a bare "<>" would drop. As
    // for liquidations, a zero sum drops out unless a split has no amount. Qt pairs markers with
    // values by rank: the first arg call fills %1 to %13, the second %14 and %15. Removing a
    // marker would shift the values after it.
    return (QStringLiteral("SELECT %1, SUM(VALOR) AS VALOR, MAX(SEMVALOR) AS SEMVALOR,"
                           " MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
                           " SELECT C.EMPRESA, %2 AS CNPJUG, %14 AS CODUO, B.DATAE AS DATAEMP,"
                           "  V.DATAE AS DATALIQ, A.NEMPG, A.NUMSUB, B.SUBEM, %11 AS DTLAN, %3 AS COD_TCE,"
                           "  %15 AS FONTE, %4 AS ORDENADOR%5, A.VALOR,"
                           "  IIF(A.VALOR IS NULL, 1, 0) AS SEMVALOR, ") +
            sincfilhos::SemCadastro(cadastros) +
            QStringLiteral(" AS SEMCADASTRO"
                           "  FROM RATEIO_PAGAMENTO A"
                           "  JOIN DESPES B ON B.PKEMP = A.PKEMP"
                           "%12") +
            sincfilhos::PrimeiraQue(QStringLiteral("TABCATEC"), QStringLiteral("Y"), QStringLiteral("PK_TABCATEC"),
                                    QStringLiteral("%1.CATEC = B.CATEC"), true) +
            QStringLiteral(
                "  JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"
                "  JOIN (SELECT PKEMP, NUMSUB, MIN(DATAE) AS DATAE FROM VIEWLIQ GROUP BY PKEMP, NUMSUB) V"
                "   ON V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUB") +
            sincfilhos::DetalheDaConta(QStringLiteral("D"), QStringLiteral("A.CONTA"),
                                       QStringLiteral("A.CONTAD")) +
            sincfilhos::ContaBancaria(QStringLiteral("K"), QStringLiteral("A.CONTA")) +
            QStringLiteral("%13%10%6"
                           "  WHERE C.EXTRA = 'N' AND %7 AND COALESCE(A.CHEQN, '') <> 'DESCONTO'"
                           "  AND A.DTLAN BETWEEN :INICIO AND :FIM%8) Q"
                           " GROUP BY %1 HAVING SUM(VALOR) <> 0 OR MAX(SEMVALOR) = 1"
                           " ORDER BY EMPRESA, DTLAN, NEMPG, NUMSUB, %9"))
        .arg(grupo, CnpjUgSql(), NaturezaSql(QStringLiteral("B")), OrdenadorSql(), colunas, juncoes,
             ClasseFolhaSql(NaturezaSql(QStringLiteral("B")), folha), filtroEntidades,
             folha ? QStringLiteral("ORDPG") : QStringLiteral("ORDPGSEQ, NOTA, SERIE"),
             sincdespesa::LiquidanteNaData(2022, QStringLiteral("L"), QStringLiteral("B.DATAE")),
             sincfilhos::DiaDaOrdem(QStringLiteral("A")),
             sincfilhos::FichaDaDespesa(QStringLiteral("C"), QStringLiteral("B.FICHA")),
             sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("C"), true))
        .arg(sincfilhos::CodigoDePartes(QStringLiteral("C.PODER || C.ORGAO")),
             sincfilhos::CodigoDePartes(QStringLiteral("D.FONINDUSO || D.FONGRUPO")));
}

SincSelection &GeraPagamento2022::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const QString filtro =
        p.condicaoEntidades(shell.run(), QStringLiteral("C.EMPRESA"));
    // A ficha without kind (EXTRA NULL or blank): its payments are of no file.
    sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), m_folha ? 7 : 16,
                                     m_folha ? QStringLiteral("PAGAMENTO FOLHA") : QStringLiteral("PAGAMENTO OUTROS"),
                                     false, sincdespesa::TemMovimentoNaFicha(2022, QStringLiteral("RATEIO_PAGAMENTO"),
                                                                             QStringLiteral("DTLAN")));
    // Opened last, because the check above is handed the same query object and GravaRegistro reads
    // the rows this call leaves. p holds the period and also produced the entity filter, so SQL
    // and parameters have to come from the same p.
    CdsAux().Abre(SelecaoSql(m_folha, filtro), p);
    return CdsAux();
}

// Handles one row of the open selection. The checks come first and only report; none of them
// returns early, so a row with missing data still reaches GravaElementos at the end.
void GeraPagamento2022::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const QString TIPO = m_folha ? QStringLiteral("PAGAMENTO FOLHA") : QStringLiteral("PAGAMENTO OUTROS");
    // The same pair of numbers is chosen in Seleciona for the fichas without kind; a change here
    // has to be made there too.
    const int SEQ = m_folha ? 7 : 16;
    const QString EMPRESA = q.texto(u"EMPRESA");
    const QString NEMPG = q.texto(u"NEMPG");
    const QString CODUO = q.texto(u"CODUO");
    const QString ORDENADOR = q.texto(u"ORDENADOR");
    const QString registro = QStringLiteral("Ent. ") + EMPRESA + QStringLiteral(" / ") + NEMPG +
                             QStringLiteral(" / ") + q.texto(u"NUMSUB");

    // SEMVALOR is the maximum over the splits, so a single split without amount sets it, even when
    // the others add up to a normal sum.
    sincdespesa::VerificaValor(shell, SEQ, TIPO, registro, q.campo(u"SEMVALOR").toInt64() == 1,
                               dadosdespesa::Movimento::Pagamento);
    if (ORDENADOR.trimmed().isEmpty())
        AdicionaOrdenadorAusente(shell, SEQ, TIPO, NEMPG, EMPRESA, CODUO);
    // Declared outside the branch because it is needed again when the elements are filled. It
    // stays empty for payroll, whose query has no INSMF, CODTIP or CODIF to read.
    QString credor;
    if (!m_folha) {
        credor = SincFormato::credor(q.texto(u"INSMF"), q.texto(u"CODTIP"));
        if (credor.isEmpty())
            shell.AdicionaErro(SEQ, QStringLiteral("PAGAMENTOS OUTROS"), NEMPG,
                               QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: ") + EMPRESA +
                                   QStringLiteral(" / ") + q.texto(u"CODIF"),
                               QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, "
                                              "Fornecedores"));
        // Gets the stored document and kind, not the formatted credor, and runs even when credor
        // came out empty.
        sincdespesa::VerificaDocumentoCredor(shell, SEQ, QStringLiteral("PAGAMENTOS OUTROS"), registro,
                                             q.texto(u"INSMF"), q.texto(u"CODTIP"), q.texto(u"CODIF"));
    }

    ElementosRegistro v;
    v["cnpj_ug"] = SincFormato::codigo(SomenteNumeros(q.texto(u"CNPJUG")), 14);
    v["cod_uo"] = SincFormato::codigo(CODUO, 4);
    v["numero_empenho"] = SincFormato::codigo(NEMPG, 11);
    v["data_empenho"] = SincFormato::data(q.data(u"DATAEMP"));
    v["numero_liquidacao"] = ZerosEsquerdaVerificado(shell, 8, q.texto(u"NUMSUB"), SEQ, TIPO,
                                                     QStringLiteral("numero_liquidacao"), registro);
    v["data_liquidacao"] = SincFormato::data(q.data(u"DATALIQ"));
    v["cod_subelemento_despesa"] = SubElemento(q.texto(u"COD_TCE"));
    // The parcel is the liquidation number over the commitment's count of parcels (SUBEM), in both
    // files.
    v["parcela"] = SincFormato::parcela(q.texto(u"NUMSUB"), q.texto(u"SUBEM"));
    v["data_pagamento"] = SincFormato::data(q.data(u"DTLAN"));
    // Each variant selects only its own order column: ORDPG for payroll, ORDPGSEQ otherwise. The
    // name read here has to follow the same switch as grupo in SelecaoSql.
    v["numero_pagamento"] = ZerosEsquerdaVerificado(shell, 8, q.texto(m_folha ? u"ORDPG" : u"ORDPGSEQ"), SEQ, TIPO,
                                                    QStringLiteral("numero_pagamento"), registro);
    // Reads the signed sum from the query, since the valor element is written without its sign:
    // splits of 100 and -250 give -150, typed from -150 and written as 150.
    v["tipo_pagamento"] = TipoMovimento(q, u"VALOR");
    v["cpf_ordenador"] = SincFormato::codigo(ORDENADOR, 11);
    v["fonte_recurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
    // The elements of one variant only, matching the names in which the two order lists differ.
    if (m_folha) {
        v["tipo_despesa"] = q.texto(u"TIPO_DESPESA");
    } else {
        v["credor"] = credor;
        v["cod_documento"] = q.texto(u"TIPONOTA");
        v["chave_nfe"] = q.texto(u"CHAVENFE");
        v["numero_documento"] = q.texto(u"NOTA");
        v["data_documento"] = SincFormato::data(q.data(u"DTNOTA"));
        // The document's own amount, 0 when there is none, and independent of what was paid: a
        // document of 1000 paid in two orders of 500 shows 1000 in both records, with valor 500 in
        // each.
        v["valor_documento"] = SincFormato::valor(q.valor(u"VALORNF"));
    }
    // The record's element name is the singular of the root that Raiz gives. The name and the
    // order list depend on the same flag and have to be switched together.
    GravaElementos(shell, m_folha ? QStringLiteral("pagamento_folha") : QStringLiteral("pagamento_outros"),
                   m_folha ? kOrdemFolha : kOrdemOutros, v);
}
