/*
 * Prints the commitments by budget unit, for one month or for the whole year. ListagemEmpenhos
 * does the selecting and ordering from the filter built here; this class supplies the layout,
 * picks the file name and period from Tag, and shows or hides the unit group. Tag, Mes, codent,
 * NOMEENT, Ving and Vinc are read while printing, so the caller sets them before Imprime.
 */
#include "reports_in09/monthly/xxv/TDM_DMT25Q3.h"

#include "reports_in09/common/ConsultaAnexo.h"

using namespace vesko::report;

namespace {

// The same list builds both the detail columns and the unit's total band, so a column changed here
// changes in both. The amounts are the columns marked `true`; the widths add up to 257.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("NE"), QString(), QStringLiteral("NEMPG"), 14},
        {QStringLiteral("Tipo"), QString(), QStringLiteral("TPEM"), 9},
        {QStringLiteral("Data"), QString(), QStringLiteral("DATAE"), 17},
        {QStringLiteral("Nat. Desp."), QString(), QStringLiteral("CATEC"), 21},
        {QStringLiteral("Credor"), QString(), QStringLiteral("NOME"), 46},
        {QStringLiteral("Vl. Emp."), QString(), QStringLiteral("VADEM"), 20, true},
        {QStringLiteral("Vl. Reforço"), QString(), QStringLiteral("REFORCO"), 19, true},
        {QStringLiteral("Vl Anulação"), QString(), QStringLiteral("VADEMANULADO"), 19, true},
        {QStringLiteral("Vl. Líquido"), QString(), QStringLiteral("VALIQ"), 20, true},
        {QStringLiteral("Vl. Pago"), QString(), QStringLiteral("VAPAG"), 20, true},
        {QStringLiteral("OB"), QString(), QStringLiteral("ORDEMPAGAMENTO"), 13},
        {QStringLiteral("Cheque"), QString(), QStringLiteral("CHEQUE"), 17},
        {QStringLiteral("Vl. a Pagar"), QString(), QStringLiteral("APAGAR"), 22, true},
    };
    return c;
}

// Layout creates the group under this name and AposModelo finds it by the same name; if the two
// differed, the grouping choice would have no effect.
const QString kGrupo = QStringLiteral("GrupoUnidade");

} // namespace

TDM_DMT25Q3::TDM_DMT25Q3()
    : TDmXXV({Modelo(), QStringLiteral("VESKO_ANX25.3_"), QStringLiteral("ANX25.3"),
              QStringLiteral("VID-UZ Anx25.3 Mensal - Empenhos por Unidade Orçamentária")}),
      cdsDados(ListagemEmpenhos::Colunas()) {
    relatorio.layout = Layout();
    relatorio.setDataSource(QStringLiteral("ppDados"), &cdsDados);
}

ReportLayout TDM_DMT25Q3::Layout() {
    ReportLayout l = LayoutXXV(QStringLiteral("T25Q3"), NormaQuadros(), QString(), QStringLiteral("ppDados"),
                               colunas());
    markNames(l, {QStringLiteral("dbNOME")}); // the creditor
    // The description of the commitment under its line, below the creditor's name where that takes two
    // lines.
    l.detail.height = 9;
    // The second row of the band: it starts at 4.5 and is 4.5 high, which fills the detail height
    // of 9. The label is 17 wide and the text starts at 18, leaving a gap of 1.
    Component &r = l.detail.add(
        label(QStringLiteral("lbHistorico"), {0, 4.5, 17, 4.5}, QStringLiteral("Histórico"), font(7, true)));
    r.shiftRelativeTo = QStringLiteral("dbNOME");
    Component &h = l.detail.add(dataField(QStringLiteral("dbHISTORICO"), {18, 4.5, l.page.printableWidth() - 18, 4.5},
                                          QStringLiteral("HISTORICO"), {}, Align::Left, font(7)));
    // A long description wraps and grows downwards instead of being cut at one line.
    h.wordWrap = h.stretch = true;
    h.shiftRelativeTo = QStringLiteral("dbNOME");
    // The group breaks when CODLO changes, so the rows of a unit must come together; otherwise a
    // unit would get several headers and partial totals.
    GrupoAnexo(l, kGrupo, QStringLiteral("CODLO"), QStringLiteral("Unidade"),
               {QStringLiteral("CODLO"), QStringLiteral("NOME_ORGAO")}, QStringLiteral("Total da Unidade"), colunas());
    return l;
}

// A Tag of 1 means a monthly printing: the first two characters of Mes give the month, so a text
// starting with "03" gives 3. With another Tag the month is 0, which stands for the whole year.
FiltroEmpenhos TDM_DMT25Q3::Filtro(bool orcamentario, bool extra, bool restos) const {
    FiltroEmpenhos f;
    f.entidade = codent;
    f.grupoVinculo = Ving;
    f.codigoVinculo = Vinc;
    f.mes = Tag == 1 ? Mes.left(2).toInt() : 0;
    f.orcamentario = orcamentario;
    f.extra = extra;
    f.restos = restos;
    return f;
}

void TDM_DMT25Q3::Imprime(bool orcamentario, bool extra, int ordem, bool agrupa, bool restos) {
    ListagemEmpenhos listagem(Filtro(orcamentario, extra, restos));
    // The ordering gets the same `agrupa` that later decides whether the unit group is visible,
    // and it must be set before the rows are fetched.
    listagem.DefineOrdem(ordem, agrupa);
    listagem.Preenche(cdsDados);
    // Stored before AplicaModelo, since AposModelo takes the group's visibility from it.
    m_agrupa = agrupa;

    const bool mensal = Tag == 1;
    Cabecalhos(NOMEENT, QStringLiteral("Empenhos por Unidade Orçamentária"), QStringLiteral("Quadro Nº 03"),
               mensal ? Mes : QString());
    AplicaModelo();
    if (mensal) {
        // For a Mes starting with "03" the file is VESKO_ANX25.3_03.PDF.
        ImprimeCopia(QStringLiteral("VESKO_ANX25.3_") + Mes.left(2) + QStringLiteral(".PDF"), Mes);
    } else {
        // The yearly opening prints and publishes the listing of the whole year under its own name.
        ImprimeCopia(QStringLiteral("VESKO_QUA3_ANUAL.PDF"), PeriodoAnual(), QStringLiteral("QUA3"),
                     QStringLiteral("VID-UZ Anx Quadro 3 Anual - Empenhos por Unidade Orçamentária"));
    }
}

// Sets the visibility both ways, so a grouped printing after an ungrouped one on the same object
// shows the unit bands again. Layout can't do this, as it builds the group without knowing the
// choice.
void TDM_DMT25Q3::AposModelo() {
    for (Group &g : relatorio.layout.groups)
        if (g.name == kGrupo)
            g.visible = m_agrupa;
}
