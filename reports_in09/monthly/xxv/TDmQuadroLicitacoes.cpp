/*
 * Builds and prints the two procurement listings of demonstrative XXV, which share one query and
 * one layout and differ by the flag `anteriores`. The constructor lays out the columns with a
 * group on LICIT and ties the report to cdsDados. Imprime then reads the period's rows into that
 * dataset, sets the headings and lets the base class print, so the dataset has to be filled before
 * that last step.
 */
#include "reports_in09/monthly/xxv/TDmQuadroLicitacoes.h"

#include "platform/data/TFDQuery.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// Same names in the same order as the SELECT list in Imprime, where INSMF is the bidder's and
// INSMF_1 the contractor's. LICIT has no column because the group header prints it.
const QStringList kCampos{"LICIT", "PROCLIC", "PROCESSO", "DATAE",  "INSMF", "INSMF_1",
                          "DISCR", "VALCON",  "DTHOM",    "DTASSI", "DTPUBL"};

const QList<ColunaAnexo> &colunas() {
    // The widths add up to 277, and LayoutXXV starts each column where the previous one ends: Nº
    // at 0, Proc. at 18, Data at 38. Widening one pushes the later ones to the right.
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Nº"), QString(), QStringLiteral("PROCLIC"), 18},
        {QStringLiteral("Proc."), QString(), QStringLiteral("PROCESSO"), 20},
        {QStringLiteral("Data"), QString(), QStringLiteral("DATAE"), 18},
        {QStringLiteral("Participantes"), QString(), QStringLiteral("INSMF"), 30},
        {QStringLiteral("Contratado(s)"), QString(), QStringLiteral("INSMF_1"), 30},
        {QStringLiteral("Objeto"), QString(), QStringLiteral("DISCR"), 70},
        {QStringLiteral("Vl. Contrato"), QString(), QStringLiteral("VALCON"), 25, true},
        {QStringLiteral("Homologação"), QString(), QStringLiteral("DTHOM"), 22},
        {QStringLiteral("Assinatura"), QString(), QStringLiteral("DTASSI"), 22},
        {QStringLiteral("Publicação"), QString(), QStringLiteral("DTPUBL"), 22},
    };
    return c;
}

const QString kTituloQ1 = QStringLiteral("Licitações do Exercício por Unidade Orçamentária e Modalidade");
const QString kTituloQ2 = QStringLiteral(
    "Licitações de Exercícios Anteriores com Execução no Exercício por Unidade Orçamentária e Modalidade");

} // namespace

TDmQuadroLicitacoes::TDmQuadroLicitacoes(MembroRelatorio membro, bool anteriores)
    : TDmXXV(std::move(membro)), cdsDados(kCampos), m_anteriores(anteriores) {
    relatorio.layout = LayoutXXV(anteriores ? QStringLiteral("T25Q2") : QStringLiteral("T25Q1"), NormaQuadros(),
                                 QString(), QStringLiteral("ppDados"), colunas());
    // Grouping on LICIT relies on the query sorting by LICIT first; otherwise the rows of one
    // modality would not stand together.
    Group &g = relatorio.layout.addGroup(QStringLiteral("GrupoModalidade"), QStringLiteral("LICIT"));
    g.header.height = 6;
    g.header.add(label(QStringLiteral("lbModalidade"), {0, 0.5, 24, 5}, QStringLiteral("Modalidade:"), font(8, true)));
    g.header.add(dataField(QStringLiteral("dbLICIT"), {25, 0.5, 150, 5}, QStringLiteral("LICIT"), {}, Align::Left,
                           font(8, true)));
    // The name must equal the pipeline given to LayoutXXV above. The report gets the member's
    // address, so Imprime only has to refill the dataset.
    relatorio.setDataSource(QStringLiteral("ppDados"), &cdsDados);
}

void TDmQuadroLicitacoes::Imprime(const QString &, const QString &, const QString &nomeEnt, const QString &codEnt,
                                  const QString &mes, QDate dtIni, QDate dtFim) {
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("L.EMPRESA"), codEnt);
    // The year of the procedure's number against the year of its date: the same year for the
    // procedures of the fiscal year, an earlier one for those carried over.
    const QString ano = m_anteriores ? QStringLiteral(" AND L.ANO < EXTRACT(YEAR FROM L.DATAE)")
                                     : QStringLiteral(" AND L.ANO = EXTRACT(YEAR FROM L.DATAE)");
    // The inner joins drop a procedure without a contract. The bidder side (P, R) is left-joined,
    // so a contract with no listed bidder still gives a line, with INSMF null.
    const QString sql =
        QStringLiteral("SELECT L.LICIT, L.PROCLIC, L.PROCESSO, L.DATAE, R.INSMF, F.INSMF AS INSMF_1, L.DISCR, "
                       "C.VALCON, L.DTHOM, C.DTASSI, C.DTPUBL FROM CADLIC L "
                       "INNER JOIN CADLICITACAO I ON I.NUMLIC = L.NUMLIC "
                       "INNER JOIN CONTRATOS C ON C.NUMLIC = I.NLICITACAO "
                       "INNER JOIN ") +
        PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("F"), QStringLiteral("CODIF"), QStringLiteral("C.CODIF")) +
        QStringLiteral(" LEFT JOIN PROLIC P ON P.NUMLIC = L.NUMLIC LEFT JOIN ") +
        PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("R"), QStringLiteral("CODIF"), QStringLiteral("P.CODIF")) +
        QStringLiteral(" WHERE L.DATAE >= :DTINI AND L.DATAE <= :DTFIM AND L.COMP = '3'") +
        ano + f.E() + QStringLiteral(" ORDER BY L.LICIT, L.PROCLIC, F.INSMF, R.INSMF");
    // Both ends of the period are included. Vincula must act on the same filter whose E() went
    // into the text.
    Preenche(cdsDados, kCampos, LeConsulta(sql, [&](vesko::data::TFDQuery &q) {
                 q.ParamByName(QStringLiteral("DTINI"))->setAsDate(dtIni);
                 q.ParamByName(QStringLiteral("DTFIM"))->setAsDate(dtFim);
                 f.Vincula(q);
             }));
    Cabecalhos(nomeEnt, m_anteriores ? kTituloQ2 : kTituloQ1,
               m_anteriores ? QStringLiteral("Quadro Nº 02") : QStringLiteral("Quadro Nº 01"), mes);
    // Qualified because this class's seven-argument Imprime hides the base's by name.
    TDmRelatorioIN09::Imprime(mes);
}

TDM_DMT25Q1::TDM_DMT25Q1()
    : TDmQuadroLicitacoes({QStringLiteral("T25Q1.RTM"), QStringLiteral("VESKO_QUA1_"), QStringLiteral("QUA1"),
                           QStringLiteral("VID-UZ Anx Quadro 1 Mensal - ") + kTituloQ1},
                          false) {}

TDM_DMT25Q2::TDM_DMT25Q2()
    : TDmQuadroLicitacoes({QStringLiteral("T25Q2.RTM"), QStringLiteral("VESKO_QUA2_"), QStringLiteral("QUA2"),
                           QStringLiteral("VID-UZ Anx Quadro 2 Mensal - ") + kTituloQ2},
                          true) {}
