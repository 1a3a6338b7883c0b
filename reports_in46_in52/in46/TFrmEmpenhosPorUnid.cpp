/*
 * Prints the year's commitments as a landscape listing, optionally grouped by budget unit with
 * totals. The form only gathers the options and the two values received through DefineCampos; on
 * printing it passes them to TDm_EmpenhosPorUnid, which turns them into a filter, lets
 * ListagemEmpenhos fill cdsDados and previews the layout bound to it. The layout is built once in
 * the module's constructor, with the unit group present but hidden, and each printing decides
 * whether the group shows.
 */
#include "reports_in46_in52/in46/TFrmEmpenhosPorUnid.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/ListagemEmpenhos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

using namespace vesko::report;

TFrmEmpenhosPorUnid *FrmEmpenhosPorUnid = nullptr;

namespace {

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
// The fields that get a total in the unit's footer. The names must match the campo of the columns
// in layout26: one that matches no column simply gets no total.
const QStringList kSomados{QStringLiteral("VADEM"), QStringLiteral("REFORCO"), QStringLiteral("VADEMANULADO"),
                           QStringLiteral("VALIQ"), QStringLiteral("VAPAG"),   QStringLiteral("APAGAR")};

ReportLayout layout26() {
    ReportLayout l = LayoutIN46(QStringLiteral("46_26"), 26,
                                QStringLiteral("DEMONSTRATIVO Nº 26: EMPENHOS POR UNIDADE ORÇAMENTÁRIA"),
                                Orientation::Landscape);
    l.pipeline = QStringLiteral("ppDBDados");
    // The commitment's number takes up to ten digits on one line.
    const QList<ColunaIN46> colunas{{QStringLiteral("NE"), QStringLiteral("NEMPG"), 18},
                                    {QStringLiteral("Tipo"), QStringLiteral("TPEM"), 9},
                                    {QStringLiteral("Data"), QStringLiteral("DATAE"), 18},
                                    {QStringLiteral("Nat. Desp."), QStringLiteral("CATEC"), 20},
                                    {QStringLiteral("Credor"), QStringLiteral("NOME"), 56},
                                    {QStringLiteral("Vl. Emp."), QStringLiteral("VADEM"), 22, true},
                                    {QStringLiteral("Vl. Reforço"), QStringLiteral("REFORCO"), 20, true},
                                    {QStringLiteral("Vl Anulação"), QStringLiteral("VADEMANULADO"), 20, true},
                                    {QStringLiteral("Vl. Líquido"), QStringLiteral("VALIQ"), 22, true},
                                    {QStringLiteral("Vl. Pago"), QStringLiteral("VAPAG"), 22, true},
                                    {QStringLiteral("Doc."), QStringLiteral("CHEQUE"), 14},
                                    {QStringLiteral("Saldo"), QStringLiteral("APAGAR"), 22, true}};
    ColunasIN46(l, colunas);
    // The plain "0" format prints the commitment number without thousands separators or decimals.
    l.find(QStringLiteral("dbNEMPG"))->displayFormat = QStringLiteral("0");
    markNames(l, {QStringLiteral("dbNOME")}); // the creditor
    // The group breaks when CODLO changes from one row to the next, so a unit whose rows are not
    // together would get several headers and partial totals.
    Group &g = l.addGroup(QStringLiteral("grUnidade"), QStringLiteral("CODLO"));
    // Hidden until Imprime turns it on for a grouped listing.
    g.visible = false;
    g.header.height = 6;
    g.header.add(
        label(QStringLiteral("lbUnidade"), {0, 0.5, 18, 5}, QStringLiteral("Unidade"), font(8, true)));
    g.header.add(dataField(QStringLiteral("dbCODLO"), {18, 0.5, 25, 5}, QStringLiteral("CODLO"), {},
                           Align::Left, font(8, true)));
    g.header
        .add(dataField(QStringLiteral("dbNOME_ORGAO"), {43, 0.5, 150, 5}, QStringLiteral("NOME_ORGAO"), {},
                       Align::Left, font(8, true)))
        .keepWhole = true;
    g.footer.height = 6;
    // x adds up the widths of all the columns, totalled or not, so that each total stands under
    // its own column. VADEM comes after 18 + 9 + 18 + 20 + 56, so its total starts at 121 and is
    // 22 - 1 = 21 wide; REFORCO follows at 143.
    double x = 0;
    for (const ColunaIN46 &c : colunas) {
        if (kSomados.contains(c.campo))
            g.footer.add(calc(QStringLiteral("grTot") + c.campo, {x, 0.5, c.largura - 1, 5}, c.campo, kValor,
                              CalcFunction::Sum, Align::Right, font(7, true)));
        x += c.largura;
    }
    return l;
}

} // namespace

// cdsDados takes its columns from ListagemEmpenhos, the class that later fills it, so the two
// cannot drift apart.
TDm_EmpenhosPorUnid::TDm_EmpenhosPorUnid()
    : TDmIN46(ModeloDoNumero(26)), cdsDados(ListagemEmpenhos::Colunas()) {
    relatorio.layout = layout26();
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &cdsDados);
}

void TDm_EmpenhosPorUnid::Imprime(const QString &ving, const QString &vinc, int ordem, bool agrupa,
                                  bool restos, bool extra, bool orcamentario) {
    FiltroEmpenhos f;
    f.entidade = CodEmpresa;
    f.grupoVinculo = ving;
    f.codigoVinculo = vinc;
    f.mes = 0; // the whole year
    f.orcamentario = orcamentario;
    f.extra = extra;
    f.restos = restos;
    ListagemEmpenhos listagem(f, ListagemEmpenhos::Valor::NaoZero);
    // agrupa goes to the ordering as well as to the group's visibility below; the two must agree,
    // since the group relies on the order of the rows.
    listagem.DefineOrdem(ordem, agrupa);
    listagem.Preenche(cdsDados);
    AplicaModelo();
    // Looked up after AplicaModelo, so that the setting lands on the layout that is about to
    // print. A layout without grUnidade is accepted and prints ungrouped. The value is assigned
    // both ways, because a group shown by one printing must be hidden again by the next.
    if (Group *g = relatorio.layout.group(QStringLiteral("grUnidade")))
        g->visible = agrupa;
    Visualiza();
}

TFrmEmpenhosPorUnid::TFrmEmpenhosPorUnid(QWidget *parent)
    : TFrmIN46(QStringLiteral("   DMT 26 - Empenhos por Unidade Orçamentária"), parent),
      m_dm(std::make_unique<TDm_EmpenhosPorUnid>()) {
    // The latest form constructed takes over the global pointer.
    FrmEmpenhosPorUnid = this;
    auto *opcoes = new QGridLayout;
    auto marca = [&](const char *texto, const char *nome, bool marcado) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcado);
        return c;
    };
    ckOrcamentario = marca("ORÇAMENTÁRIO", "ckOrcamentario", true);
    ckExtra = marca("EXTRA ORÇAMENT.", "ckExtra", true);
    ckRestos = marca("RESTOS À PAGAR", "ckRestos", true);
    ckGrup = marca("Agrupar Unidade Orc.", "ckGrup", false);
    cboOrdem = new QComboBox(this);
    cboOrdem->setObjectName(QStringLiteral("cboOrdem"));
    cboOrdem->addItems({QStringLiteral("DATA EMPENHO"), QStringLiteral("Nº EMPENHO")});
    // Starts with no order chosen. If the user leaves it so, Imprime receives -1; otherwise 0
    // stands for the date and 1 for the number, so the order of the items is part of the call.
    cboOrdem->setCurrentIndex(-1);
    opcoes->addWidget(ckOrcamentario, 0, 0);
    opcoes->addWidget(ckExtra, 0, 1);
    opcoes->addWidget(ckRestos, 0, 2);
    opcoes->addWidget(cboOrdem, 1, 0, 1, 2);
    opcoes->addWidget(ckGrup, 1, 2);
    corpo()->addLayout(opcoes);
}

TFrmEmpenhosPorUnid::~TFrmEmpenhosPorUnid() {
    // Cleared only if it still points here: with two forms open, destroying the older one must not
    // lose the newer.
    if (FrmEmpenhosPorUnid == this)
        FrmEmpenhosPorUnid = nullptr;
}

// Keeps the two values for the next printing; they have no control on the form, so they must
// arrive before the print button is used.
void TFrmEmpenhosPorUnid::DefineCampos(const QVariantMap &campos) {
    ving = CampoTexto(campos, QStringLiteral("ving"));
    vinc = CampoTexto(campos, QStringLiteral("vinc"));
}

void TFrmEmpenhosPorUnid::BtnImprimirClick() {
    ComEspera([this] {
        // The last four arguments are all bool, in the order agrupa, restos, extra, orcamentario,
        // which differs from the order on screen. The compiler would not notice two of them
        // swapped.
        m_dm->Imprime(ving, vinc, cboOrdem->currentIndex(), ckGrup->isChecked(), ckRestos->isChecked(),
                      ckExtra->isChecked(), ckOrcamentario->isChecked());
    });
}
