/*
 * Builds the calendar annexes and sends them to the on-screen preview. The base constructor ties
 * the logo and `cadcli` queries to the report through pipelines and starts from the
 * demonstratives' layout; the constructors of annexes II and III then add to that layout or
 * replace most of it. Printing rereads the installation record, writes the heading texts into
 * components found by name, and only then lays the report out, so those names must survive any
 * change to the layout. Annex IV stands apart and goes straight to the preview.
 */
#include "reports_in09/annual/TDmCalendario.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

using namespace vesko::report;

namespace {

void visualiza(Report &r) {
    r.output.device = DeviceType::Screen;
    previewService().showPreview(layoutReport(r), r.output);
}

// Starts from the demonstratives' layout and draws the blank grid into its detail band. The last
// column takes whatever lies between 150 and the printable width, so the page must be wider than
// 150 for OBRIGADOS to have room.
ReportLayout calendario() {
    ReportLayout l = LayoutDemonstrativo(QStringLiteral("ANX3"), QStringLiteral("ANEXO III"));
    l.pipeline = QStringLiteral("ppDBCliente");
    const double w = l.page.printableWidth();
    // The grid of the calendar: a heading row and empty rows for the obligations, in boxes.
    Band &d = l.detail;
    d.height = 230;
    // Column edges from left to right. The loop below draws just the inner ones, since `shGrade`
    // already draws both outer sides. The edge at 16 parts MÊS from DIA and starts at 6.5, under
    // the PRAZO heading that spans both; its length of 221.5 brings it to 228, level with the
    // other separators.
    const double xs[] = {0, 16, 30, 100, 150, w};
    d.add(shape(QStringLiteral("shGrade"), {0, 0, w, 228}));
    d.add(label(QStringLiteral("lbPrazo"), {0, 1, 30, 5}, QStringLiteral("PRAZO"), font(9, true), Align::Center));
    d.add(label(QStringLiteral("lbMes"), {0, 7, 16, 5}, QStringLiteral("MÊS"), font(8, true), Align::Center));
    d.add(label(QStringLiteral("lbDia"), {16, 7, 14, 5}, QStringLiteral("DIA"), font(8, true), Align::Center));
    d.add(label(QStringLiteral("lbCompromisso"), {30, 4, 70, 5}, QStringLiteral("COMPROMISSO"), font(9, true), Align::Center));
    d.add(label(QStringLiteral("lbBaseLegal"), {100, 4, 50, 5}, QStringLiteral("BASE LEGAL"), font(9, true), Align::Center));
    d.add(label(QStringLiteral("lbObrigados"), {150, 4, w - 150, 5}, QStringLiteral("OBRIGADOS"), font(9, true), Align::Center));
    d.add(line(QStringLiteral("lnPrazo"), {0, 6.5, 30, 1}));
    d.add(line(QStringLiteral("lnCabecalhoGrade"), {0, 13, w, 1}));
    for (int i = 1; i < 5; ++i)
        d.add(line(QStringLiteral("lnColuna%1").arg(i), {xs[i], i == 1 ? 6.5 : 0, 1, i == 1 ? 221.5 : 228},
                   LinePosition::Left));
    for (int i = 1; i <= 21; ++i)
        d.add(line(QStringLiteral("lnLinha%1").arg(i), {0, 13 + 10.5 * i, w, 1}));
    return l;
}

} // namespace

TDmCalendario::TDmCalendario(const QString &anexo, const QString &titulo)
    : qrLogo(QStringLiteral("qrLogo"), &DM->Conexao), qrCliente(QStringLiteral("qrCliente"), &DM->Conexao),
      m_ppDBLogo(QStringLiteral("ppDBLogo"), &qrLogo), m_ppDBCliente(QStringLiteral("ppDBCliente"), &qrCliente),
      m_titulo(titulo) {
    qrLogo.setSQL(QStringLiteral("select * from logo"));
    qrCliente.setSQL(QStringLiteral("select * from cadcli"));
    relatorio.setDataSource(QStringLiteral("ppDBLogo"), &m_ppDBLogo);
    relatorio.setDataSource(QStringLiteral("ppDBCliente"), &m_ppDBCliente);
    relatorio.layout = LayoutDemonstrativo(QStringLiteral("ANX") + anexo, QStringLiteral("ANEXO ") + anexo);
    relatorio.layout.pipeline = QStringLiteral("ppDBCliente");
    // The installation's name stands where the demonstratives carry their number.
    Component *instalacao = relatorio.layout.find(QStringLiteral("Tit2"));
    // `Imprime` finds this component by its new name, so the rename and the `setText` there must
    // change together. It relies on `LayoutDemonstrativo` supplying a `Tit2`.
    instalacao->name = QStringLiteral("ppCLNT1");
    instalacao->keepWhole = true;
}

// The query is closed first so that a second call reads `cadcli` afresh, and it stays open because
// the layout's pipeline draws on it. With no row in `cadcli` the installation's name is blank, and
// `cli` is then blank too unless `NomeEmpresa` is filled. All texts are set before the preview,
// which lays the report out.
void TDmCalendario::Imprime() {
    MostraLogo(qrLogo, relatorio.layout);
    qrCliente.Close();
    qrCliente.Open();
    const QString instalacao = qrCliente.IsEmpty() ? QString() : qrCliente.FieldByName(u"CLNT1")->AsString();
    relatorio.setText(QStringLiteral("ppCLNT1"), instalacao);
    relatorio.setText(QStringLiteral("cli"), !NomeEmpresa.isEmpty() ? NomeEmpresa : instalacao);
    relatorio.setText(QStringLiteral("Tit1"), m_titulo);
    visualiza(relatorio);
}

TDm_ANX2::TDm_ANX2()
    : TDmCalendario(QStringLiteral("II"),
                    QStringLiteral("Documentos que Compõem a Prestação de Zadiva do Presidente da Câmara de Vereadores")) {
    // The band and the rich text share the height of 200; change both together.
    relatorio.layout.detail.height = 200;
    relatorio.layout.detail.add(RichTextDemonstrativo(QStringLiteral("ppRichText1"),
                                                      relatorio.layout.page.printableWidth(), 200, Documentos(), false));
}

// Each array element becomes one paragraph, in array order. Adjacent literals join into one
// string, so only a comma ends an item: dropping the one after item V would merge it with item VI.
// The roman numerals are part of the text, so inserting an item means renumbering those after it.
QString TDm_ANX2::Documentos() {
    const char *const itens[] = {
        "I - Demonstrativo da despesa total do Poder Legislativo, nos termos do art. 29-A da Constituição Federal "
        "(Anexo I, Demonstrativo 24);",
        "II - Relatório de gestão do exercício;",
        "III - Demonstrativos mensais da execução orçamentária da despesa;",
        "IV - Relação dos créditos adicionais abertos para a Câmara Municipal;",
        "V - Comprovantes mensais dos repasses recebidos do Poder Executivo;",
        "VI - Por estágio da despesa e por mês: processos licitatórios completos, notas de empenho e alterações de "
        "crédito, ordens de pagamento com os respectivos comprovantes (art. 64 da Lei Federal nº 4.320, de 1964);",
        "VII - Escrituração sintética (livros Diário e Razão);",
        "VIII - Extratos bancários mensais com as respectivas conciliações;",
        "IX - Relação dos restos a pagar em 31 de dezembro;",
        "X - Relação dos bens móveis e imóveis sob a guarda da Câmara;",
        "XI - Lei ou resolução que fixou os subsídios dos vereadores (art. 29, inciso VI, da Constituição Federal);",
        "XII - Plano de cargos e carreiras e tabela de vencimentos dos servidores da Câmara;",
        "XIII - Relatórios de gestão fiscal dos três quadrimestres (arts. 54 e 55 da Lei Complementar nº 101, de 4 de "
        "maio de 2000);",
        "XIV - Parecer do contador sobre a regularidade dos documentos, registros, despesas e receitas.",
    };
    QList<ParagrafoTexto> p;
    for (const char *item : itens)
        p << ParagrafoTexto{QString::fromUtf8(item)};
    return TextoRico(p);
}

TDm_ANX3::TDm_ANX3()
    : TDmCalendario(QStringLiteral("III"), QStringLiteral("Calendário de Compromissos Municipais - Poder Executivo")) {
    // The header is copied before the whole layout is replaced, which keeps what the base
    // constructor changed in that band. Everything else, the detail band included, comes from
    // `calendario()`.
    const Band cabecalho = relatorio.layout.pageHeader;
    relatorio.layout = calendario();
    relatorio.layout.pageHeader = cabecalho;
}

// Named as the other calendar annexes are, so a saved copy is not one more "relatorio.pdf".
TDm_ANX4::TDm_ANX4() {
    CANX4.layout.name = QStringLiteral("ANXIV");
}

// No query is opened and no text is set here: this class does not derive from `TDmCalendario`.
void TDm_ANX4::Imprime() {
    visualiza(CANX4);
}
