/*
 * Produces demonstrative 25 from the payment splits, joined to their commitment, creditor and
 * liquidation. The constructor ties the layout to `cdsDados` under the name "ppDados". Imprime
 * then runs the query, adds the modality code to each row, fills `cdsDados`, sets the headings and
 * lets the base class print, in that order, because the base prints what the data source and
 * headings hold by then.
 */
#include "reports_in09/monthly/xxv/TDM_DMT25.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// The fields of `cdsDados`. MODLICIT does not come from the query but is added to the rows
// afterwards; NUMSUB, DATAE, LICIT and NUMLIC are kept in the data without a printed column.
const QStringList kCampos{"MODLICIT", "PROC", "NOMECREDOR", "INSMF", "NEMPG", "NUMSUB", "DATAE",
                          "TIPODOC",  "NOTA", "ORDPG",      "VALOR", "LICIT", "NUMLIC"};

// Each column names a field that must also be in kCampos. The closing `true` is set on the amount,
// VALOR, alone. The widths add up to 256.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Modalidade de"), QStringLiteral("Licitação"), QStringLiteral("MODLICIT"), 25},
        {QStringLiteral("Nª do Processo"), QString(), QStringLiteral("PROC"), 24},
        {QStringLiteral("Credor"), QString(), QStringLiteral("NOMECREDOR"), 63},
        {QStringLiteral("Credor (CPF/CNPJ)"), QString(), QStringLiteral("INSMF"), 30},
        {QStringLiteral("NE"), QString(), QStringLiteral("NEMPG"), 14},
        {QStringLiteral("Tipo do Documento"), QStringLiteral("Comprobatório"), QStringLiteral("TIPODOC"), 26},
        {QStringLiteral("Identificador"), QString(), QStringLiteral("NOTA"), 30},
        {QStringLiteral("OB"), QString(), QStringLiteral("ORDPG"), 16},
        {QStringLiteral("Valor     R$"), QString(), QStringLiteral("VALOR"), 28, true},
    };
    return c;
}

} // namespace

TDM_DMT25::TDM_DMT25()
    : TDmXXV({QStringLiteral("T25.RTM"), QStringLiteral("VESKO_ANX25_"), QStringLiteral("ANX25"),
              QStringLiteral("VID-UZ Anx25 Mensal - Quadro Sintético da Despesa Pública")}),
      cdsDados(kCampos) {
    relatorio.layout = LayoutXXV(QStringLiteral("T25"), NormaXXV(), QStringLiteral("ANEXO III - Demonstrativos"),
                                 QStringLiteral("ppDados"), colunas());
    markNames(relatorio.layout, {QStringLiteral("dbNOMECREDOR")});
    relatorio.setDataSource(QStringLiteral("ppDados"), &cdsDados);
}

// "Tomada de Preços" becomes "TOMADA DE PRECOS" and gives TP. The table's order decides, not the
// position in the text: one that holds both "CONCURSO" and "CONVITE" gives CC, as CONVITE is
// tested first. An empty text gives "NA".
QString TDM_DMT25::ModalidadeLicitacao(const QString &texto) {
    static const std::pair<const char *, const char *> modalidades[] = {
        {"CONCORRENCIA", "CP"}, {"TOMADA", "TP"}, {"CONVITE", "CC"},
        {"CONCURSO", "CO"},     {"LEILAO", "LL"}, {"PREGAO", "PR"},
    };
    const QString t = RetiraAcentos(texto.toUpper());
    for (const auto &[palavra, codigo] : modalidades)
        if (t.contains(QLatin1String(palavra)))
            return QString::fromLatin1(codigo);
    return QStringLiteral("NA");
}

void TDM_DMT25::Imprime(const QString &vinc, const QString &ving, const QString &nomeEnt, const QString &codEnt,
                        const QString &mes, QDate dtIni, QDate dtFim) {
    FiltroRelatorio f;
    // The prefixes are aliases of the query below, F for DESDIS and B for DESPES, so renaming an
    // alias there means changing it here too.
    f.Entidade(QStringLiteral("F.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("B.VINGRUPO"), ving);
    f.Texto(QStringLiteral("B.VINCODIGO"), vinc);
    // The invoice of the liquidation makes the proof document a "NF"; several payment splits of one
    // order add up to its line.
    const QString sql = QStringLiteral(
        "SELECT X.DATAE, X.NEMPG, X.NUMSUB, X.LICIT, X.PROC, X.INSMF, X.NOMECREDOR, X.TIPODOC, X.NOTA, X.ORDPG, "
        "SUM(X.VALOR) AS VALOR, X.NUMLIC FROM ("
        "SELECT A.DATAE, B.NEMPG, A.NUMSUB, B.LICIT, B.PROC, G.INSMF, G.NOME AS NOMECREDOR, "
        "CAST(CASE WHEN COALESCE(E.NOTA, '') <> '' THEN 'NF' ELSE '' END AS VARCHAR(2)) AS TIPODOC, E.NOTA, Z.ORDPG, "
        "COALESCE(Z.VALOR, 0) AS VALOR, B.NUMLIC "
        "FROM RATEIO_PAGAMENTO Z INNER JOIN DESPES B ON B.PKEMP = Z.PKEMP INNER JOIN ") +
        PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("F"), QStringLiteral("FICHA"), QStringLiteral("B.FICHA")) + QStringLiteral(" INNER JOIN ") +
        PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("G"), QStringLiteral("CODIF"), QStringLiteral("B.CODIF")) + QStringLiteral(
        " INNER JOIN DESSUB C ON C.PKEMP = Z.PKEMP AND C.NUMSUB = Z.NUMSUB "
        "INNER JOIN VIEWLIQ A ON A.PKEMP = C.PKEMP AND A.NUMSUB = C.NUMLIQ "
        "LEFT JOIN NOTA E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
        "WHERE EXTRACT(YEAR FROM A.DATAE) = :ANO AND EXTRACT(YEAR FROM Z.DTLAN) = :ANO AND F.EXTRA = 'N'") +
                        f.E() + QStringLiteral(" AND (A.DATAE >= :DTINI AND A.DATAE <= :DTFIM)) X "
                                               "GROUP BY X.DATAE, X.NEMPG, X.NUMSUB, X.LICIT, X.PROC, X.INSMF, "
                                               "X.NOMECREDOR, X.TIPODOC, X.NOTA, X.ORDPG, X.NUMLIC ORDER BY X.NEMPG, X.ORDPG");
    // DTINI and DTFIM, both inclusive, bound the liquidation's date, while the payment's DTLAN
    // only has to fall in the fiscal year: a January liquidation with a split entered in March is
    // listed in January. Splits of 100 and 50 that agree in all grouped fields, the order
    // included, print as one line of 150. A liquidation without an invoice stays, with an empty
    // TIPODOC.
    QList<LinhaConsulta> linhas = LeConsulta(sql, [&](vesko::data::TFDQuery &q) {
        // Bound once, though the query uses it for both the liquidation's year and the payment's.
        q.ParamByName(QStringLiteral("ANO"))->setAsInteger(AnoExercicio.toInt());
        q.ParamByName(QStringLiteral("DTINI"))->setAsDate(dtIni);
        q.ParamByName(QStringLiteral("DTFIM"))->setAsDate(dtFim);
        // Gives values to the parameters in the text that f.E() added, so both calls must use the
        // same filter object.
        f.Vincula(q);
    });
    // The rows are changed in place, which has to happen before they are copied into `cdsDados`.
    for (LinhaConsulta &l : linhas)
        l.insert(QStringLiteral("MODLICIT"), ModalidadeLicitacao(l.value(QStringLiteral("LICIT")).toString()));
    Preenche(cdsDados, kCampos, linhas);

    Cabecalhos(nomeEnt, QStringLiteral("Quadro Sintético da Despesa Pública"), QStringLiteral("Demonstrativo Nº 25"),
               mes);
    // The qualified name is needed: this class's own Imprime hides the base's one-argument
    // version, so a plain call would not compile.
    TDmRelatorioIN09::Imprime(mes);
}
