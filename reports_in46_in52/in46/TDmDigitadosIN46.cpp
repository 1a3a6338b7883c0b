/*
 * Sets up three forms whose rows the user types in. Each concrete class hands its number and field
 * definition to the base constructor, which opens the table and connects it to the report; the
 * derived constructor then puts its layout in place. Columns, fields and headings meet by name
 * alone: field X is printed by component dbX, and headings are lbCol0, lbCol1 and so on. Imprime
 * previews what the table holds at that moment through that layout.
 */
#include "reports_in46_in52/in46/TDmDigitadosIN46.h"

using namespace vesko::report;

namespace {

// The layout and the data source are joined by this string alone, so layoutDigitado and the base
// constructor must both use the same constant.
const QString kPipeline = QStringLiteral("ppDBDados");

// The number gives the layout's name in two digits, so 9 becomes "46_09".
ReportLayout layoutDigitado(int numero, const QString &tit1, const QList<ColunaIN46> &colunas,
                            Orientation orientacao = Orientation::Landscape) {
    ReportLayout l = LayoutIN46(QStringLiteral("46_%1").arg(numero, 2, 10, QLatin1Char('0')), numero, tit1, orientacao);
    l.pipeline = kPipeline;
    // Comes after LayoutIN46 because the columns are placed at the header height reached so far.
    ColunasIN46(l, colunas);
    return l;
}

// Runs parallel to CamposAnos: entry i names the heading over field i, so lblQtdAnt1 stands over
// QTDANT1 and lblValor2 over VALOR2. A change in one list needs the same change in the other.
const QStringList kRotulos13{QStringLiteral("lblQtdAnt1"), QStringLiteral("lblValorAnt1"), QStringLiteral("lblQtd"),
                             QStringLiteral("lblValor"),   QStringLiteral("lblQtd1"),      QStringLiteral("lblValor1"),
                             QStringLiteral("lblQtd2"),    QStringLiteral("lblValor2")};

} // namespace

// Members are built in the order of declaration, so tabela must stay declared before m_pipeline,
// which is given the address of its data set.
TDmDigitadoIN46::TDmDigitadoIN46(int numero, DefinicaoTabela definicao)
    : TDmIN46(ModeloDoNumero(numero)), tabela(std::move(definicao)), m_pipeline(kPipeline, &tabela.cdsDados) {
    tabela.AbreOuCria();
    relatorio.setDataSource(kPipeline, &m_pipeline);
}

void TDmDigitadoIN46::Imprime() {
    Visualiza();
}

// --- nº 9 ----------------------------------------------------------------------------------------

DefinicaoTabela TDm_ContratosAntecipacao::Definicao() {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKOEMPRESTIMOS2.XML");
    // The constructor's columns refer to these names as text; a field renamed here must be renamed
    // there too.
    d.campos = {{QStringLiteral("CREDOR"), TipoCampo::Texto, 256},
                {QStringLiteral("DATAV"), TipoCampo::Data},
                {QStringLiteral("VALOR"), TipoCampo::Real},
                {QStringLiteral("PARCELAS"), TipoCampo::Inteiro},
                {QStringLiteral("SALDO"), TipoCampo::Real}};
    return d;
}

TDm_ContratosAntecipacao::TDm_ContratosAntecipacao() : TDmDigitadoIN46(9, Definicao()) {
    // The widths add up to 277 (117 + 4 × 40), a landscape A4 page less its two margins of 10, so
    // widening one column means narrowing another.
    relatorio.layout = layoutDigitado(
        9, QStringLiteral("DEMONSTRATIVO Nº 9: EMPRÉSTIMO CONT. POR ANTECIPAÇÃO DA REC. ORÇAMENTÁRIA"),
        {{QStringLiteral("Credor"), QStringLiteral("CREDOR"), 117},
         {QStringLiteral("Data do Vencimento"), QStringLiteral("DATAV"), 40},
         {QStringLiteral("Valor do Contrato"), QStringLiteral("VALOR"), 40, true},
         {QStringLiteral("Parcelas Resgatadas"), QStringLiteral("PARCELAS"), 40, true},
         {QStringLiteral("Saldo R$"), QStringLiteral("SALDO"), 40, true}});
    // Instalments are a count, not an amount.
    relatorio.layout.find(QStringLiteral("dbPARCELAS"))->displayFormat = QStringLiteral("0");
    markNames(relatorio.layout, {QStringLiteral("dbCREDOR")});
}

// --- nº 12 ---------------------------------------------------------------------------------------

DefinicaoTabela TDm_SaudeEstabel::Definicao() {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKOSAUDEESTAB.XML");
    d.campos = {{QStringLiteral("TIPO"), TipoCampo::Texto, 100},
                {QStringLiteral("NOME"), TipoCampo::Texto, 256},
                {QStringLiteral("ENDERECO"), TipoCampo::Texto, 256},
                {QStringLiteral("QTDMEDICO"), TipoCampo::Inteiro},
                {QStringLiteral("QTDENFERMEIROS"), TipoCampo::Inteiro},
                {QStringLiteral("QTDOUTROS"), TipoCampo::Inteiro},
                {QStringLiteral("SERVICOS"), TipoCampo::Texto, 256},
                {QStringLiteral("ATENDIMENTOS"), TipoCampo::Texto, 100}};
    return d;
}

TDm_SaudeEstabel::TDm_SaudeEstabel() : TDmDigitadoIN46(12, Definicao()) {
    ReportLayout l = layoutDigitado(12, QStringLiteral("DEMONSTRATIVO Nº 12: ESTABELECIMENTOS DA SAÚDE"),
                                    {{QStringLiteral("Tipo"), QStringLiteral("TIPO"), 35},
                                     {QStringLiteral("Nome"), QStringLiteral("NOME"), 55},
                                     {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 55},
                                     {QStringLiteral("Nº de"), QStringLiteral("QTDMEDICO"), 18, true},
                                     {QStringLiteral("Nº de"), QStringLiteral("QTDENFERMEIROS"), 22, true},
                                     {QStringLiteral("Nº de"), QStringLiteral("QTDOUTROS"), 18, true},
                                     {QStringLiteral("Serviços"), QStringLiteral("SERVICOS"), 38},
                                     {QStringLiteral("Atendimentos"), QStringLiteral("ATENDIMENTOS"), 36}});
    // The headings of two lines: the second line under the first.
    const double y = l.pageHeader.height;
    // With the columns in place y is 42 and the band grows to 47. The first heading line ends at
    // 41, the second starts at 41.5, and the rule moves from 41.5 to 46.5, still inside the band.
    l.pageHeader.height = y + 5;
    // One entry per column, in layout order; an empty one keeps a heading of a single line. Entry
    // 3 turns "Nº de" into "Nº de Médicos".
    const QStringList segundas{QString(), QString(), QString(), QStringLiteral("Médicos"), QStringLiteral("Enfermeiros"),
                               QStringLiteral("Outros"), QStringLiteral("Disponíveis"), QStringLiteral("Realizados")};
    for (int i = 0; i < segundas.size(); ++i) {
        // The second line copies position, width and alignment from the first, so both stay
        // together when a column width changes.
        Component *c = l.find(QStringLiteral("lbCol%1").arg(i));
        if (!segundas[i].isEmpty())
            l.pageHeader.add(label(QStringLiteral("lbCol%1b").arg(i), {c->rect.x(), y - 0.5, c->rect.width(), 5},
                                   segundas[i], font(8, true), c->align));
    }
    if (Component *ln = l.find(QStringLiteral("lnColunas")))
        ln->rect.translate(0, 5);
    // Right-aligned columns get the two-decimal amount format from ColunasIN46; these three are
    // head counts and print whole.
    for (const char *q : {"dbQTDMEDICO", "dbQTDENFERMEIROS", "dbQTDOUTROS"})
        l.find(QString::fromLatin1(q))->displayFormat = QStringLiteral("0");
    relatorio.layout = l;
}

// --- nº 13 ---------------------------------------------------------------------------------------

const QStringList &TDm_DespesaPessoal::CamposAnos() {
    // Counts stand at even positions and amounts at odd ones. Definicao and the constructor choose
    // types, widths and formats by i % 2, so fields can only be added in pairs.
    static const QStringList c{QStringLiteral("QTDANT1"), QStringLiteral("VALORANT1"), QStringLiteral("QTD"),
                               QStringLiteral("VALOR"),   QStringLiteral("QTD1"),      QStringLiteral("VALOR1"),
                               QStringLiteral("QTD2"),    QStringLiteral("VALOR2")};
    return c;
}

DefinicaoTabela TDm_DespesaPessoal::Definicao() {
    DefinicaoTabela d;
    d.arquivo = QStringLiteral("VESKODESPESAPESSOAL.XML");
    d.campos = {{QStringLiteral("GRUPO"), TipoCampo::Inteiro}, {QStringLiteral("DESPESA"), TipoCampo::Texto, 20}};
    for (int i = 0; i < CamposAnos().size(); ++i)
        d.campos.append({CamposAnos()[i], i % 2 == 0 ? TipoCampo::Inteiro : TipoCampo::Moeda});
    // Numbered in list order, so RCL gets 4, the value the print handler tests. Inserting a kind
    // before RCL would move the frame to another row.
    int grupo = 0;
    for (const char *despesa : {"EFETIVO", "COMISSIONADO", "TEMPORÁRIO", "RCL"}) {
        LinhaSemente s{{QStringLiteral("GRUPO"), vesko::data::Value(++grupo)},
                       {QStringLiteral("DESPESA"), vesko::data::Value(QString::fromUtf8(despesa))}};
        // Zeros of the matching type, so a new table starts with a value in every year cell.
        for (int i = 0; i < CamposAnos().size(); ++i)
            s.append({CamposAnos()[i],
                      i % 2 == 0 ? vesko::data::Value(0) : vesko::data::Value(vesko::Currency())});
        d.sementes.append(s);
    }
    return d;
}

QStringList TDm_DespesaPessoal::TitulosAnos(int ano) {
    QStringList t;
    // For 2017, k from -1 to 2 gives the years 2016 to 2019, two titles each: eight in all, one
    // per entry of kRotulos13.
    for (int k = -1; k <= 2; ++k)
        t << QStringLiteral("QUANT. ANO %1").arg(ano + k) << QStringLiteral("VL. PAGO ANO %1").arg(ano + k);
    return t;
}

TDm_DespesaPessoal::TDm_DespesaPessoal() : TDmDigitadoIN46(13, Definicao()) {
    // The year columns start without a title because their text depends on the year; DefineTitulos
    // supplies it.
    QList<ColunaIN46> colunas{{QStringLiteral("DESPESA COM PESSOAL"), QStringLiteral("DESPESA"), 45}};
    for (int i = 0; i < CamposAnos().size(); ++i)
        colunas.append({QString(), CamposAnos()[i], i % 2 == 0 ? 24.0 : 30.0, true});
    ReportLayout l = layoutDigitado(
        13, QStringLiteral("DEMONSTRATIVO Nº 13: COMPROMETIMENTO DA REC. COR. LÍQ. COM A DESPESA TOTAL COM PESSOAL"),
        colunas);
    for (int i = 0; i < kRotulos13.size(); ++i) {
        // The offset of 1 skips lbCol0, the heading of DESPESA. After the renaming these headings
        // answer only to the names in kRotulos13.
        Component *c = l.find(QStringLiteral("lbCol%1").arg(i + 1));
        c->name = kRotulos13[i];
        c->font = font(7, true);
        l.find(QStringLiteral("db") + CamposAnos()[i])->displayFormat =
            i % 2 == 0 ? QStringLiteral("0") : QStringLiteral("#,0.00;-#,0.00");
    }
    // As high as the detail row and hidden at first; it goes to the front of the band's
    // components, ahead of the fields.
    Component frame = shape(QStringLiteral("Shape"), {0, 0, l.page.printableWidth(), 5});
    frame.visible = false;
    l.detail.components.insert(l.detail.components.begin(), frame);
    l.detail.beforePrint = QStringLiteral("ppDetailBand1BeforePrint");
    relatorio.layout = l;
    // The net current revenue is the line the court compares the others with.
    relatorio.setHandler(QStringLiteral("ppDetailBand1BeforePrint"), [](PrintContext &ctx) {
        // Set to true or false on each row, so the frame shown for group 4 is taken away again on
        // the others.
        ctx.setVisible(QStringLiteral("Shape"), ctx.value(QStringLiteral("GRUPO")).toInt() == 4);
    });
}

void TDm_DespesaPessoal::DefineTitulos(const QStringList &titulos) {
    // Stops at the shorter list: six titles change the first six headings, and titles beyond the
    // eighth are ignored.
    for (int i = 0; i < kRotulos13.size() && i < titulos.size(); ++i)
        relatorio.setText(kRotulos13[i], titulos[i]);
}
