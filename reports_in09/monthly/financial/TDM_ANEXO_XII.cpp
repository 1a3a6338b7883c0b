/*
 * Builds and prints a financial statement, revenue on the left and expense on the right,
 * accumulated up to the end of a month. LinhasReceita and LinhasDespesa define the rows in print
 * order, and a row's code decides its column in MontaLinha. Calcula works the rows out in memory
 * from one summed reading of the journal, while CalculaPorLinha queries by row or family; both
 * give Monta a function returning debit and credit, and Monta derives group amounts and totals.
 * Selection rules therefore stand in SQL and in C++ and must agree. Imprime runs heading,
 * calculation, warnings, tables and printing in that order.
 */
#include "reports_in09/monthly/financial/TDM_ANEXO_XII.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"

#include <algorithm>
#include <tuple>

using namespace vesko::report;
using vesko::Currency;
using C = TDM_ANEXO_XII::Consulta;

namespace {

// The rows that preencheTabela appends must follow this column order, and the layout binds its
// fields by the same names.
const QStringList kCampos{"balco", "Nome_Conta", "Valor1", "Valor2", "Valor3"};
const QString kFormato = QStringLiteral("#,0.00;-#,0.00");

// Serves as a row's selection, as the family key of the revenue classes in grupos, and inside
// SqlDiario, where it decides whether an entry keeps its class.
const QString kReceita = QStringLiteral("a.BALCO LIKE '6212%'");

// A budget revenue line of the classes given (prefixes of the nature code).
TDM_ANEXO_XII::DefinicaoLinha porClasses(const QString &nome, const QString &codigo, const QStringList &classes) {
    // In '%1%' the %1 is replaced by the class and the last % stays as the LIKE wildcard: classes
    // 21 and 25 give (a.CODRE LIKE '21%' OR a.CODRE LIKE '25%'). The brackets added below keep the
    // OR from escaping the account condition.
    QStringList condicoes;
    for (const QString &c : classes)
        condicoes << QStringLiteral("a.CODRE LIKE '%1%'").arg(c);
    TDM_ANEXO_XII::DefinicaoLinha d{nome, codigo, C::Movimento,
                                    kReceita + QStringLiteral(" AND (") + condicoes.join(QStringLiteral(" OR ")) +
                                        QLatin1Char(')')};
    // The same choice once more for the other two ways of reading: familia and classes pick from
    // the grouped query of grupos, contas and classes from the sums that Calcula holds in memory.
    d.familia = kReceita;
    d.classes = classes;
    d.contas = {QStringLiteral("6212")};
    return d;
}

// The bank and cash lines of the balances, alike on both sides.
std::vector<TDM_ANEXO_XII::DefinicaoLinha> saldos(const QString &titulo, const QString &codigo, C consulta) {
    // The title row and the Disponível row carry the same amount, in the third and in the second
    // column (codes of three and four characters, such as 11R and 11R0). Monta totals the third
    // column, so the balance counts once.
    const QString disponivel = QStringLiteral("(a.BALCO LIKE '111%' OR a.BALCO LIKE '114%')");
    std::vector<TDM_ANEXO_XII::DefinicaoLinha> l{
        {titulo, codigo, consulta, disponivel},
        {QStringLiteral(" Disponível"), codigo + QLatin1Char('0'), consulta, disponivel},
    };
    for (auto &d : l)
        d.contas = {QStringLiteral("111"), QStringLiteral("114")};
    const std::pair<const char *, const char *> contas[] = {
        {"  Caixa", "1111101"},
        {"  Banco Cta. Movimento", "1111102"},
        {"  Banco Cta. Aplicação", "1111104"},
        {"  Conta Única RPPS", "1111106"},
        {"  Caixa e Equivalentes em Moeda Nacional - Intra OFSS", "1111200"},
    };
    for (const auto &[nome, conta] : contas) {
        // A code of seven digits sends the amount to the first column in MontaLinha, as a detail
        // of the Disponível row. The finished row keeps six of them: 1111101 becomes 111110.
        l.push_back({QString::fromUtf8(nome), QString::fromLatin1(conta), consulta,
                     QStringLiteral("a.BALCO LIKE '%1%'").arg(QString::fromLatin1(conta))});
        l.back().contas = {QString::fromLatin1(conta)};
    }
    l.push_back({QStringLiteral("  Bancos e Correspondentes"), QStringLiteral("1140000"), consulta,
                 QStringLiteral("a.BALCO LIKE '114%'")});
    l.back().contas = {QStringLiteral("114")};
    // Without code or query this row is a caption with no amounts, and MontaLinha keeps it
    // whatever the balances are.
    l.push_back({QStringLiteral("  Exatores"), {}, C::Nenhuma, {}});
    return l;
}

// The journal joined with the court's chart, extra-budget kinds of entry. A chart that keeps an
// account twice gives each entry its first registered row, never a second count of the entry.
const QString kJuncao = QStringLiteral(" FROM CONDIA_TCE a JOIN CONPLA_TCE b ON b.PK_CONPLA_TCE = "
                                       "(SELECT MIN(c.PK_CONPLA_TCE) FROM CONPLA_TCE c WHERE c.BALCO = a.BALCO) ");
// Kinds 2 to 33 without 10, 13 and 32. The function extraOrcamentaria tests the same set in memory
// and has to change together with this text.
const QString kIeExtra = QStringLiteral("a.IE NOT IN (10, 13, 32) AND a.IE > 1 AND a.IE <= 33");
// The entry's own ISF wins, and the chart's indicator stands in when it is null. The account
// qualifies by its 2188 prefix or by being registered in EXTRA for the entry's own entity (a.UG).
const QString kContaDepositos = QStringLiteral(
    "(b.BALCO LIKE '2188%' OR EXISTS (SELECT 1 FROM EXTRA x WHERE x.BALCO_TCE = b.BALCO AND x.EMPRESA = a.UG "
    "AND x.BALCO_TCE LIKE '2%')) AND COALESCE(a.ISF, b.IDENTIFICADOR_SUP_FINAN) = 'F'");
// The financial indicator is asked of the 1138 accounts alone; an account registered in EXTRA
// counts without it. Prefix 114, which the balance rows take, is left out of the registered ones.
const QString kContaOutras = QStringLiteral(
    "((b.BALCO LIKE '1138%' AND COALESCE(a.ISF, b.IDENTIFICADOR_SUP_FINAN) = 'F') OR EXISTS (SELECT 1 FROM EXTRA x "
    "WHERE x.BALCO_TCE = b.BALCO AND x.EMPRESA = a.UG AND x.BALCO_TCE LIKE '1%' AND x.BALCO_TCE NOT LIKE '114%'))");
// Kind 32 enters by its event AJ_PERDA whatever the account, the other kinds by the account's
// prefix. The outer brackets are needed because this text is appended after an AND.
const QString kAjustes = QStringLiteral(
    "((a.IE NOT IN (10, 32) AND a.IE > 1 AND a.IE <= 33 AND (b.BALCO LIKE '1149%' OR b.BALCO LIKE '3611%' "
    "OR b.BALCO LIKE '4452%')) OR (a.IE = 32 AND a.EVENTO = 'AJ_PERDA'))");

// Each statement returns one sum, and its alias names the side MontaLinha prints for that code,
// not the side of the journal: ED1 and ED41 return credits less debits as DEB. LeLinha relies on
// the alias, and the function somas in Calcula repeats each rule in memory.
QString especial(const QString &codigo, bool ate2014) {
    const QString fim = QStringLiteral(" AND a.DATAE <= :DTFIM");
    if (codigo == QLatin1String("TFR"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI - a.DEBIT) AS NUMERIC(14,2)) AS CRE FROM CONDIA_TCE a "
                              "WHERE a.IE <= 33") +
               fim +
               (ate2014 ? QStringLiteral(" AND (a.BALCO LIKE '4511%' OR a.BALCO LIKE '4512202%' OR a.BALCO LIKE "
                                         "'451220199%')")
                        : QStringLiteral(" AND (a.BALCO LIKE '4511%' OR a.BALCO LIKE '4512201%' OR a.BALCO LIKE "
                                         "'451220299%')"));
    // Debits less credits, the reverse of TFR, so that an amount granted prints as positive. The
    // accounts depend on ate2014; in the later set two of them are compared whole with =, the rest
    // by prefix.
    if (codigo == QLatin1String("TFC"))
        return QStringLiteral("SELECT CAST(SUM(a.DEBIT - a.CREDI) AS NUMERIC(14,2)) AS DEB FROM CONDIA_TCE a "
                              "WHERE a.IE <= 33") +
               fim +
               (ate2014 ? QStringLiteral(" AND (a.BALCO LIKE '3511%' OR a.BALCO LIKE '3512202%')")
                        : QStringLiteral(" AND (a.BALCO LIKE '3511%' OR a.BALCO LIKE '3512201%' OR a.BALCO = "
                                         "'351320199' OR a.BALCO = '351320101')"));
    // The kind has no lower limit here, so entries of kind 1 count as well, unlike in the
    // Movimento lines, which begin at kind 3.
    if (codigo == QLatin1String("EC2"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI - a.DEBIT) AS NUMERIC(12,2)) AS CRE FROM CONDIA_TCE a "
                              "WHERE a.IE < 32") +
               fim +
               QStringLiteral(" AND (a.BALCO LIKE '6221301%' OR a.BALCO LIKE '6221302%' OR a.BALCO LIKE '6221303%')");
    if (codigo == QLatin1String("EC3"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI) AS NUMERIC(12,2)) AS CRE") + kJuncao + QStringLiteral("WHERE ") +
               kIeExtra + fim + QStringLiteral(" AND ") + kContaDepositos;
    if (codigo == QLatin1String("EC4"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI) AS NUMERIC(12,2)) AS CRE") + kJuncao + QStringLiteral("WHERE ") +
               kIeExtra + fim + QStringLiteral(" AND ") + kContaOutras;
    if (codigo == QLatin1String("EC41"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI) AS NUMERIC(12,2)) AS CRE") + kJuncao +
               QStringLiteral("WHERE a.DATAE <= :DTFIM AND ") + kAjustes;
    if (codigo == QLatin1String("ED1"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI - a.DEBIT) AS NUMERIC(12,2)) AS DEB FROM CONDIA_TCE a "
                              "WHERE a.IE < 33") +
               fim + QStringLiteral(" AND (a.BALCO LIKE '6314%' OR a.BALCO LIKE '6322%')");
    if (codigo == QLatin1String("ED3"))
        return QStringLiteral("SELECT CAST(SUM(a.DEBIT) AS NUMERIC(12,2)) AS DEB") + kJuncao + QStringLiteral("WHERE ") +
               kIeExtra + fim + QStringLiteral(" AND ") + kContaDepositos;
    // CDCATEC must be null here, a condition that its revenue counterpart EC4 does not have.
    if (codigo == QLatin1String("ED4"))
        return QStringLiteral("SELECT CAST(SUM(a.DEBIT) AS NUMERIC(14,2)) AS DEB") + kJuncao + QStringLiteral("WHERE ") +
               kIeExtra + fim + QStringLiteral(" AND a.CDCATEC IS NULL AND ") + kContaOutras;
    if (codigo == QLatin1String("ED41"))
        return QStringLiteral("SELECT CAST(SUM(a.CREDI - a.DEBIT) AS NUMERIC(14,2)) AS DEB") + kJuncao +
               QStringLiteral("WHERE a.DATAE <= :DTFIM AND ") + kAjustes;
    return {};
}

// Rounds to cents before comparing, so a remainder such as 0.004 does not keep a row that would
// show no amount.
bool todosZero(const TDM_ANEXO_XII::Linha &l) {
    return l.Valor1.rounded(2).isZero() && l.Valor2.rounded(2).isZero() && l.Valor3.rounded(2).isZero();
}

// `recuo`: how far the titles stand in from the side's left edge; the expense side's titles would
// otherwise read as one with the revenue side's last amount ("R$ Títulos").
ReportLayout lado(const QString &sufixo, const QString &pipeline, double largura, double recuo) {
    // The three amount columns are measured from the right edge: with v = 19 they begin at largura
    // - 57, largura - 38 and largura - 19, and the name takes what is left after the indentation.
    // The page header in layoutXII repeats these distances, so a change of v has to be made there
    // too.
    ReportLayout l;
    l.name = QStringLiteral("ppSubReport") + sufixo;
    l.pipeline = pipeline;
    // The texts take a line's height and the band keeps the blank below them: a long title ("SALDO PARA
    // O EXERCICIO SEGUINTE") goes on on a second line of its row and the next row ("Disponível") keeps
    // its blank above, as between any two rows.
    l.detail.height = 4.5;
    const double v = 19, alto = 3;
    Component &nome = l.detail.add(dataField(QStringLiteral("dbNome_Conta") + sufixo,
                                             {recuo, 0, largura - 3 * v - recuo, alto},
                                             QStringLiteral("Nome_Conta"), {}, Align::Left, font(7)));
    nome.wordWrap = nome.stretch = true;
    for (int i = 1; i <= 3; ++i) {
        Component &c = l.detail.add(
            dataField(QStringLiteral("dbValor%1").arg(i) + sufixo, {largura - (4 - i) * v, 0, v - 0.5, alto},
                      QStringLiteral("Valor%1").arg(i), kFormato, Align::Right, font(7)));
        // Captions hold zeros in the three columns, and a row that fills one column holds zeros in
        // the other two; those zeros would otherwise print as amounts.
        c.blankWhenZero = true;
    }
    return l;
}

constexpr double kRecuoDespesa = 2;

// One page header stands over two subreports, revenue in the left half and expense in the right.
// Imprime and AposModelo reach the labels by name, so a label renamed here must be renamed there
// as well.
ReportLayout layoutXII() {
    ReportLayout l;
    l.name = QStringLiteral("MANEXO_XII");
    l.page.paper = Paper::Letter;
    l.page.marginLeft = l.page.marginRight = 8;
    l.page.marginTop = l.page.marginBottom = 8;
    const double w = l.page.printableWidth();
    const double meia = w / 2;
    l.pageHeader.height = 40;
    l.pageHeader.add(label(QStringLiteral("cli"), {0, 0, w, 6}, QString(), font(12, true), Align::Center))
        .keepWhole = true;
    l.pageHeader.add(label(QStringLiteral("Tit"), {0, 7, w, 5}, QStringLiteral("ANEXO XII"), font(10, true), Align::Center));
    l.pageHeader.add(label(QStringLiteral("Tit2"), {0, 13, w, 5}, QStringLiteral("DEMONSTRATIVO FINANCEIRO DO MÊS DE "),
                           font(10, true), Align::Center));
    l.pageHeader.add(label(QStringLiteral("titvinculo"), {0, 19, 16, 4}, QStringLiteral("Vinculo:"), font(8, true)));
    l.pageHeader.add(label(QStringLiteral("titvingrupo"), {16, 19, 90, 4}, QString(), font(8)));
    l.pageHeader.add(label(QStringLiteral("titvincodigo"), {106, 19, 90, 4}, QString(), font(8)));
    l.pageHeader.add(line(QStringLiteral("lnTopo"), {0, 24, w, 1}));
    l.pageHeader.add(label(QStringLiteral("lbReceita"), {0, 25, meia - 1, 5}, QStringLiteral("RECEITA"), font(9, true),
                           Align::Center));
    l.pageHeader.add(label(QStringLiteral("lbDespesa"), {meia, 25, meia, 5}, QStringLiteral("DESPESA"), font(9, true),
                           Align::Center));
    // Inside this loop the variable lado hides the function of the same name, which is called
    // again further down for the subreports.
    for (int lado = 0; lado < 2; ++lado) {
        const double x = lado * meia;
        const QString s = lado == 0 ? QStringLiteral("R") : QStringLiteral("D");
        const double recuo = lado == 0 ? 0 : kRecuoDespesa;
        l.pageHeader.add(label(QStringLiteral("lbTitulos") + s, {x + recuo, 31, meia - 57 - recuo, 5},
                               QStringLiteral("Títulos"), font(8, true)));
        // The revenue subreport is 1 narrower than its half, hence the + lado: its first amount
        // column begins at meia - 58, and the one on the expense side at meia + meia - 57. Both
        // match the positions set in the function lado.
        for (int i = 0; i < 3; ++i)
            l.pageHeader.add(label(QStringLiteral("lbRS%1").arg(i) + s, {x + meia - 58 + lado + i * 19, 31, 18.5, 5},
                                   QStringLiteral("R$"), font(8, true), Align::Right));
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, 37, w, 1}));
    // The main band has no pipeline of its own. The two subreports walk ppDBPipeline1 and
    // ppDBPipeline2 separately, so the sides may differ in their number of rows.
    l.detail.height = 5;
    l.detail.add(subReport(QStringLiteral("ppSubReport1"), {0, 0, meia - 1, 5},
                           lado(QStringLiteral("R"), QStringLiteral("ppDBPipeline1"), meia - 1, 0)));
    l.detail.add(subReport(QStringLiteral("ppSubReport2"), {meia, 0, meia, 5},
                           lado(QStringLiteral("D"), QStringLiteral("ppDBPipeline2"), meia, kRecuoDespesa)));
    // The totals are plain labels that Imprime fills with the sums made by Monta; nothing is added
    // up while printing.
    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("lnTotais"), {0, 0.5, w, 1}));
    l.summary.add(label(QStringLiteral("lbTotalR"), {0, 2, 30, 5}, QStringLiteral("TOTAL"), font(9, true)));
    l.summary.add(label(QStringLiteral("ppLabel14"), {meia - 40, 2, 39, 5}, QString(), font(9, true), Align::Right));
    l.summary.add(label(QStringLiteral("lbTotalD"), {meia + kRecuoDespesa, 2, 30, 5}, QStringLiteral("TOTAL"),
                        font(9, true)));
    l.summary.add(label(QStringLiteral("ppLabel15"), {w - 40, 2, 40, 5}, QString(), font(9, true), Align::Right));
    l.pageFooter.height = 7;
    l.pageFooter.add(line(QStringLiteral("lnRodape"), {0, 0, w, 1}));
    l.pageFooter.add(label(QStringLiteral("rodape"), {0, 1, 100, 5}, QStringLiteral("VESKO - Contabilidade Pública"),
                           font(7)));
    return l;
}

// Replaces the rows of an earlier printing, which would otherwise stay above the new ones.
void preencheTabela(MemoryDataSource &t, const std::vector<TDM_ANEXO_XII::Linha> &linhas) {
    t.clear();
    for (const auto &l : linhas)
        t.append({l.balco, l.Nome_Conta, Moeda(l.Valor1), Moeda(l.Valor2), Moeda(l.Valor3)});
}

} // namespace

TDM_ANEXO_XII::TDM_ANEXO_XII()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XII.RTM"), QStringLiteral("VESKO_ANX12_"), QStringLiteral("ANX12"),
                        QStringLiteral("VID-UZ Anx12 Mensal - Balancete Financeiro de Receita e Despesa")}),
      qrReceita(kCampos), qrDespesa(kCampos) {
    // The pipeline names must equal those given to the subreports in layoutXII. The report gets
    // the addresses of the two member tables, so refilling these tables in place before a printing
    // is enough.
    relatorio.layout = layoutXII();
    relatorio.setDataSource(QStringLiteral("ppDBPipeline1"), &qrReceita);
    relatorio.setDataSource(QStringLiteral("ppDBPipeline2"), &qrDespesa);
}

// The order is that of printing, but the sums need it too: EC41 must follow EC4, because
// MontaLinha adds it to the row already there. The code sets the column: 621 goes to the third,
// 621210 to the second and 621211 to the first.
std::vector<TDM_ANEXO_XII::DefinicaoLinha> TDM_ANEXO_XII::LinhasReceita() {
    std::vector<DefinicaoLinha> l{
        {QStringLiteral("ORÇAMENTÁRIO"), QStringLiteral("621"), C::Movimento, kReceita},
        porClasses(QStringLiteral(" Receitas Correntes"), QStringLiteral("621210"), {QStringLiteral("1")}),
    };
    l.front().contas = {QStringLiteral("6212")};
    const std::pair<const char *, const char *> correntes[] = {
        {"  Receita Tributária", "11"},       {"  Receita de Contribuições", "12"}, {"  Receita Patrimonial", "13"},
        {"  Receita Agropecuária", "14"},     {"  Receita Industrial", "15"},       {"  Receita de Serviços", "16"},
        {"  Transferências Correntes", "17"}, {"  Outras Receitas Correntes", "19"},
    };
    for (const auto &[nome, classe] : correntes)
        l.push_back(porClasses(QString::fromUtf8(nome), QStringLiteral("6212") + QString::fromLatin1(classe),
                               {QString::fromLatin1(classe)}));
    l.push_back(porClasses(QStringLiteral(" Receita de Capital"), QStringLiteral("621220"),
                           {QStringLiteral("21"), QStringLiteral("25"), QStringLiteral("22"), QStringLiteral("24")}));
    // The amount is credits less debits, so a deduction booked as a debit of 50 comes out as -50
    // and lowers the budget revenue when Monta uses the subtotals.
    l.push_back({QStringLiteral(" Deduções da Receita Bruta"), QStringLiteral("621310"), C::Movimento,
                 QStringLiteral("a.BALCO LIKE '6213%'")});
    l.back().contas = {QStringLiteral("6213")};
    l.push_back(porClasses(QStringLiteral(" Receita Correntes(INTRA-ORÇ)"), QStringLiteral("621270"),
                           {QStringLiteral("7")}));
    l.push_back(porClasses(QStringLiteral(" Receita de Capital(INTRA-ORÇ)"), QStringLiteral("621280"),
                           {QStringLiteral("8")}));
    l.push_back({QStringLiteral(" Transf. Financ Recebidas"), QStringLiteral("TFR"), C::Especial, {}});
    // EC has no query of its own: Monta fills it from EC2, EC3 and EC4. The rows without code
    // further down are captions and spacers.
    l.push_back({QStringLiteral("EXTRA-ORÇAMENTÁRIA"), QStringLiteral("EC"), C::Nenhuma, {}});
    l.push_back({QStringLiteral("  (Contrapartida de despesa"), {}, C::Nenhuma, {}});
    l.push_back({QStringLiteral("     a pagar)"), {}, C::Nenhuma, {}});
    l.push_back({QStringLiteral(" Empenhos a Pagar"), QStringLiteral("EC2"), C::Especial, {}});
    l.push_back({QStringLiteral("  (Contrapartida)"), {}, C::Nenhuma, {}});
    l.push_back({QStringLiteral(" Depósitos"), QStringLiteral("EC3"), C::Especial, {}});
    l.push_back({QStringLiteral(" Outras Operações"), QStringLiteral("EC4"), C::Especial, {}});
    l.push_back({QStringLiteral(" Outras Operações"), QStringLiteral("EC41"), C::Especial, {}});
    l.push_back({QString(), {}, C::Nenhuma, {}});
    for (auto &s : saldos(QStringLiteral("SALDO DO EXERCICIO ANTERIOR"), QStringLiteral("11R"), C::Abertura))
        l.push_back(s);
    return l;
}

// The account group is 52291 up to 2014 and 52292 afterwards. The first row keeps the code 52291
// in both cases, since MontaLinha looks at its prefix and length, while its selection and contas
// follow the group.
std::vector<TDM_ANEXO_XII::DefinicaoLinha> TDM_ANEXO_XII::LinhasDespesa(bool ate2014) {
    const QString grupo = ate2014 ? QStringLiteral("52291") : QStringLiteral("52292");
    std::vector<DefinicaoLinha> l{{QStringLiteral("ORÇAMENTÁRIO"), QStringLiteral("52291"), C::Movimento,
                                   QStringLiteral("a.BALCO LIKE '%1%'").arg(grupo)}};
    l.front().contas = {grupo};
    // The position gives the function code: index 0 is 01, index 11 (Educação) is 12 and index 27
    // is 28. Moving a name would put it beside the amount of another function.
    static const char *const funcoes[28] = {
        " Legislativa",          " Judiciária",          " Essencial à Justiça", " Administração",
        " Defesa Nacional",      " Segurança Pública",   " Relações Exteriores", " Assistência Social",
        " Previdência Social",   " Saúde",               " Trabalho",            " Educação",
        " Cultura",              " Direitos da Cidadania", " Urbanismo",         " Habitação",
        " Saneamento",           " Gestão Ambiental",    " Ciência e Tecnologia", " Agricultura",
        " Organização Agrária",  " Indústria",           " Comércio e Serviços", " Comunicações",
        " Energia",              " Transporte",          " Desporto e Lazer",    " Encargos Especiais"};
    for (int i = 0; i < 28; ++i) {
        const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Seven characters, such as 5229212, place the amount in the first column. The finished
        // row keeps six, so functions 10 to 19 all end up with 522921 and can't be told apart by
        // balco.
        DefinicaoLinha d{QString::fromUtf8(funcoes[i]), grupo + nn, C::Movimento,
                         QStringLiteral("a.BALCO LIKE '%1%' AND a.CDFUNCAO = '%2'").arg(grupo, nn)};
        // The family is the group without the function, so that one grouped query in grupos
        // answers for the 28 rows.
        d.familia = QStringLiteral("a.BALCO LIKE '%1%'").arg(grupo);
        d.funcao = nn;
        d.contas = {grupo};
        l.push_back(d);
    }
    l.push_back({QStringLiteral("Transf. Financ. Concedidas"), QStringLiteral("TFC"), C::Especial, {}});
    l.push_back({QStringLiteral("EXTRA-ORÇAMENTÁRIA"), QStringLiteral("ED"), C::Nenhuma, {}});
    l.push_back({QStringLiteral(" Restos a Pagar(Pagos)"), QStringLiteral("ED1"), C::Especial, {}});
    l.push_back({QStringLiteral("  (Pagamento no Exercício)"), {}, C::Nenhuma, {}});
    l.push_back({QStringLiteral("  (Pagamento)"), {}, C::Nenhuma, {}});
    l.push_back({QStringLiteral(" Depósitos"), QStringLiteral("ED3"), C::Especial, {}});
    l.push_back({QStringLiteral(" Outras Operações"), QStringLiteral("ED4"), C::Especial, {}});
    l.push_back({QStringLiteral(" Outras Operações"), QStringLiteral("ED41"), C::Especial, {}});
    l.push_back({QString(), {}, C::Nenhuma, {}});
    for (auto &s : saldos(QStringLiteral("SALDO PARA O EXERCICIO SEGUINTE"), QStringLiteral("11D"), C::Fechamento))
        l.push_back(s);
    return l;
}

// Builds the statement of a row that LeLinha reads on its own. The filters are appended at the
// very end, so a branch has to finish inside its WHERE condition, with alternatives such as those
// in selecao closed in brackets.
QString TDM_ANEXO_XII::SqlLinha(const DefinicaoLinha &d, bool ate2014, const QString &filtros) {
    QString s;
    switch (d.consulta) {
    case C::Nenhuma:
        return {};
    case C::Especial:
        s = especial(d.codigo, ate2014);
        break;
    case C::Abertura:
    case C::Fechamento:
        // The opening balance takes kind 1 without a date limit, so its text has no :DTFIM. The
        // closing balance takes the kinds below 30 up to the end date, kind 1 included, and
        // therefore already contains the opening one. Here the chart's indicator decides, and the
        // entry's own ISF is not consulted.
        s = QStringLiteral("SELECT CAST(SUM(a.DEBIT) AS NUMERIC(12,2)) AS DEB, CAST(SUM(a.CREDI) AS NUMERIC(12,2)) "
                           "AS CRE") +
            kJuncao +
            (d.consulta == C::Abertura ? QStringLiteral("WHERE a.IE = 1")
                                       : QStringLiteral("WHERE a.IE < 30 AND a.DATAE <= :DTFIM")) +
            QStringLiteral(" AND b.IDENTIFICADOR_SUP_FINAN = 'F' AND (") + d.selecao + QLatin1Char(')');
        break;
    case C::Movimento:
        // Kinds 3 to 29: entries of kind 1, which form the opening balance, stay out of the
        // movement.
        s = QStringLiteral("SELECT CAST(SUM(a.DEBIT) AS NUMERIC(12,2)) AS DEB, CAST(SUM(a.CREDI) AS NUMERIC(12,2)) "
                           "AS CRE FROM CONDIA_TCE a WHERE a.IE > 2 AND a.IE < 30 AND a.DATAE <= :DTFIM AND (") +
            d.selecao + QLatin1Char(')');
        break;
    }
    return s + filtros;
}

std::pair<Currency, Currency> TDM_ANEXO_XII::LeLinha(const DefinicaoLinha &d, QDate fim, const FiltroRelatorio &filtro,
                                                     bool ate2014) {
    Currency deb, cre;
    if (!d.familia.isEmpty()) {
        // The lines of a family come from one grouped reading of it, not one query each.
        const Grupos &g = grupos(d.familia, !d.funcao.isEmpty(), fim, filtro);
        // A class matches by prefix: class 1 gathers every group whose key begins with 1, class 11
        // its own group alone. A function must match the whole key.
        for (auto it = g.begin(); it != g.end(); ++it) {
            const bool conta = d.funcao.isEmpty()
                                   ? std::any_of(d.classes.begin(), d.classes.end(),
                                                 [&](const QString &c) { return it.key().startsWith(c); })
                                   : it.key() == d.funcao;
            if (conta) {
                deb += it.value().first;
                cre += it.value().second;
            }
        }
    } else if (d.consulta != C::Nenhuma) {
        const QString sql = SqlLinha(d, ate2014, filtro.E());
        const auto linhas = LeConsulta(sql, [&](vesko::data::TFDQuery &q) {
            // An opening statement has no :DTFIM, so the parameter is looked for before it is
            // bound.
            if (q.Params().FindParam(u"DTFIM"))
                q.ParamByName(u"DTFIM")->setAsDate(fim);
            filtro.Vincula(q);
        });
        if (!linhas.isEmpty()) {
            deb = Valor(linhas.first().value(QStringLiteral("DEB")));
            cre = Valor(linhas.first().value(QStringLiteral("CRE")));
        }
    }
    return {deb, cre};
}

// Turns a row's debit and credit into an amount in one of three columns: details in the first,
// subtotals in the second, main lines in the third. The prefix of the code gives the sign, and its
// length the column; in the 621 codes the ending counts too. Calls have to come in the order of
// the definitions, as a later row may add to an earlier one.
void TDM_ANEXO_XII::MontaLinha(std::vector<Linha> &tabela, bool receita, const DefinicaoLinha &d, Currency deb,
                               Currency cre) {
    const QString &c = d.codigo;
    // An adjustment gets no row of its own. The first three characters of EC41 are EC4, whose
    // Valor2 takes the credit; ED41 adds its debit to ED4 in the same way. The target exists
    // because EC and ED rows are kept even when they are zero.
    if (c == QLatin1String("EC41") || c == QLatin1String("ED41")) {
        const QString alvo = c.left(3);
        for (Linha &l : tabela)
            if (l.balco == alvo)
                l.Valor2 += c.startsWith(QLatin1String("EC")) ? cre : deb;
        return;
    }
    Linha l{c.left(6), d.nome.left(40), {}, {}, {}};
    if (c.startsWith(QLatin1String("621"))) {
        // The fifth and sixth characters tell a subtotal from a detail: 621220 and 621310 end in
        // 20 and 10 and go to the second column, 621217 goes to the first.
        const QString fim56 = c.mid(4, 2);
        if (c.size() == 3)
            l.Valor3 = cre - deb;
        else if (c.size() == 6 && (fim56 == QLatin1String("10") || fim56 == QLatin1String("20") ||
                                   fim56 == QLatin1String("70") || fim56 == QLatin1String("80"))) {
            l.Valor2 = cre - deb;
        } else
            l.Valor1 = cre - deb;
    } else if (c.startsWith(QLatin1String("522"))) {
        // The sign turns here: revenue is credits less debits, expense and balances are debits
        // less credits.
        if (c.size() == 5)
            l.Valor3 = deb - cre;
        else if (c.size() == 7)
            l.Valor1 = deb - cre;
        else
            l.Valor2 = deb - cre;
    } else if (c.startsWith(QLatin1String("11"))) {
        if (c.size() == 3)
            l.Valor3 = deb - cre;
        else if (c.size() == 4)
            l.Valor2 = deb - cre;
        else
            l.Valor1 = deb - cre;
    } else if (c == QLatin1String("TFR")) {
        l.Valor3 = cre;
    } else if (c == QLatin1String("TFC")) {
        l.Valor3 = deb;
    } else if (c == QLatin1String("EC2") || c == QLatin1String("EC3") || c == QLatin1String("EC4")) {
        l.Valor2 = cre;
    } else if (c == QLatin1String("ED1") || c == QLatin1String("ED3") || c == QLatin1String("ED4")) {
        l.Valor2 = deb;
    }
    // A line of amounts that are all zero is left out, but never the extra-budget lines, captions and
    // spacers; the budget revenue line waits for its final amount.
    const bool dispensavel = !c.isEmpty() && !c.startsWith(QLatin1String("EC")) && !c.startsWith(QLatin1String("ED")) &&
                             c != QLatin1String("621");
    if (dispensavel && todosZero(l))
        return;
    // Gathers the subtotals that become the amount of row 621: current revenue 1000, capital 200
    // and deductions -50 give 1150. The class details stand in Valor1 and are not counted again.
    if (receita && c.size() == 6 && c.startsWith(QLatin1String("621")) && !l.Valor2.isZero())
        RecOracamentario += l.Valor2;
    tabela.push_back(l);
}

const TDM_ANEXO_XII::Grupos &TDM_ANEXO_XII::grupos(const QString &familia, bool porFuncao, QDate fim,
                                                 const FiltroRelatorio &filtro) {
    // The key holds the family and the kind of grouping but neither date nor filter, so stored
    // groups are valid for one run; CalculaPorLinha clears them before it begins.
    const QString chave = familia + (porFuncao ? QStringLiteral("|F") : QStringLiteral("|C"));
    auto it = m_grupos.find(chave);
    if (it != m_grupos.end())
        return *it;
    // Two characters of the nature code are enough because no revenue row asks for a longer class.
    // The GROUP BY 1 below refers to this column.
    const QString coluna = porFuncao ? QStringLiteral("a.CDFUNCAO") : QStringLiteral("SUBSTRING(a.CODRE FROM 1 FOR 2)");
    Grupos g;
    const auto linhas = LeConsulta(
        QStringLiteral("SELECT %1 AS CHAVE, CAST(SUM(a.DEBIT) AS NUMERIC(12,2)) AS DEB, CAST(SUM(a.CREDI) AS "
                       "NUMERIC(12,2)) AS CRE FROM CONDIA_TCE a WHERE a.IE > 2 AND a.IE < 30 AND a.DATAE <= :DTFIM "
                       "AND (%2)")
                .arg(coluna, familia) +
            filtro.E() + QStringLiteral(" GROUP BY 1"),
        [&](vesko::data::TFDQuery &q) {
            q.ParamByName(u"DTFIM")->setAsDate(fim);
            filtro.Vincula(q);
        });
    for (const LinhaConsulta &l : linhas) {
        const QVariant k = l.value(QStringLiteral("CHAVE"));
        if (k.isNull())
            continue; // an entry without class or function belongs to no line of the family
        g.insert(k.toString().trimmed(), {Valor(l.value(QStringLiteral("DEB"))), Valor(l.value(QStringLiteral("CRE")))});
    }
    // LeLinha finishes with the returned reference before it asks for another family, which may
    // insert into the same container.
    return *m_grupos.insert(chave, g);
}

// SALDO is summed entry by entry because a null side drops the entry from the difference but not
// from the other sum. With credit 100 and debit 0 in one entry, and credit 40 and a null debit in
// another, CRE is 140 and SALDO 100, as in the statements of especial. The LEFT JOIN keeps the
// sums of accounts the chart lacks, which the lines of the journal alone still need.
QString TDM_ANEXO_XII::SqlDiario(const QString &filtros) {
    // The journal read once: its entries of kinds up to 33 summed by what the lines ask of an entry
    // (the revenue classes only under the revenue accounts, the functions under the expense ones);
    // each sum then beside the first registered account of the court's chart of its code (as the
    // lines that join the chart take it), marked as the one (the lines of the journal alone take the
    // sum once, also of a code the chart lacks), with what those lines ask of the chart's account and whether
    // the entity keeps it as an extra-budget deposit or other operation.
    const QString extra = QStringLiteral("IIF(EXISTS (SELECT 1 FROM EXTRA x WHERE x.BALCO_TCE = b.BALCO AND x.EMPRESA = G.UG "
                                         "AND %1), 1, 0)");
    // Calcula reads these columns by position, from 0 for BALCO to 16 for SALDO, so a column added
    // or moved here must be moved there too. The inner GROUP BY counts positions as well, BALCO to
    // SEMCATEC; UG and ISF are among them because the outer query needs them for EXTRA and FIN.
    // The end date is a flag (ATE) and not a condition, since the opening balance ignores it.
    return QStringLiteral("SELECT G.BALCO, G.IE, G.CLASSE, G.FUNCAO, G.ATE, G.PERDA, G.SEMCATEC, b.BALCO AS BBALCO, "
                          "IIF(b.PK_CONPLA_TCE IS NULL, 0, 1) AS NOPLANO, "
                          "IIF(b.PK_CONPLA_TCE IS NULL OR b.PK_CONPLA_TCE = (SELECT MIN(c.PK_CONPLA_TCE) FROM CONPLA_TCE c "
                          "WHERE c.BALCO = G.BALCO), 1, 0) AS PRIMEIRA, "
                          "IIF(COALESCE(G.ISF, b.IDENTIFICADOR_SUP_FINAN) = 'F', 1, 0) AS FIN, "
                          "IIF(b.IDENTIFICADOR_SUP_FINAN = 'F', 1, 0) AS BFIN, ") +
           extra.arg(QStringLiteral("x.BALCO_TCE LIKE '2%'")) + QStringLiteral(" AS XDEP, ") +
           extra.arg(QStringLiteral("x.BALCO_TCE LIKE '1%' AND x.BALCO_TCE NOT LIKE '114%'")) +
           QStringLiteral(" AS XOUT, G.DEB, G.CRE, G.SALDO FROM (SELECT a.BALCO, a.IE, "
                          "IIF(%1, SUBSTRING(a.CODRE FROM 1 FOR 2), NULL) AS CLASSE, "
                          "IIF(a.BALCO LIKE '5229%', a.CDFUNCAO, NULL) AS FUNCAO, a.UG, a.ISF, "
                          "IIF(a.DATAE <= :DTFIM, 1, 0) AS ATE, IIF(a.EVENTO = 'AJ_PERDA', 1, 0) AS PERDA, "
                          "IIF(a.CDCATEC IS NULL, 1, 0) AS SEMCATEC, SUM(a.DEBIT) AS DEB, SUM(a.CREDI) AS CRE, "
                          "SUM(a.CREDI - a.DEBIT) AS SALDO FROM CONDIA_TCE a WHERE a.IE <= 33")
               .arg(kReceita) +
           filtros +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9) G LEFT JOIN CONPLA_TCE b ON b.PK_CONPLA_TCE = "
                          "(SELECT MIN(c.PK_CONPLA_TCE) FROM CONPLA_TCE c WHERE c.BALCO = G.BALCO)");
}

// Returns five statements whose rows are finished warning texts. All five use :DTFIM and the
// filters, so one binding function serves them. The last one goes through the inner join with the
// chart, so an account the chart lacks is named by the fourth statement alone and not by both.
QStringList TDM_ANEXO_XII::SqlNaoInformados(const QString &filtros) {
    // An entry without account is out of every line; one without one of its sides, out of every line
    // that subtracts them; a budget revenue without nature, out of every class; an asset or liability
    // account the court's chart lacks, or whose chart account does not say whether it is financial
    // (the entry not saying it either), out of the balances brought and carried and of the
    // extra-budget lines.
    const QString linha = QStringLiteral("SELECT 'Conta ' || TRIM(a.BALCO) || ' (diário de ' || ") +
                          SqlDataNaoInformados(QStringLiteral("a.DATAE")) + QStringLiteral(" || '): %1'");
    const QString diario = QStringLiteral(" FROM CONDIA_TCE a ");
    const QString ate = QStringLiteral(" a.IE <= 33 AND a.DATAE <= :DTFIM AND ");
    const QString patrimonio = QStringLiteral(" AND (a.BALCO LIKE '1%' OR a.BALCO LIKE '2%')");
    const QString ordem = filtros + QStringLiteral(" ORDER BY a.BALCO, a.DATAE");
    return {
        QStringLiteral("SELECT 'Lançamento do diário de ' || ") + SqlDataNaoInformados(QStringLiteral("a.DATAE")) +
            QStringLiteral(" || ': conta não informada'") + diario + QStringLiteral("WHERE") + ate +
            QStringLiteral("COALESCE(TRIM(a.BALCO), '') = ''") + ordem,
        linha.arg(QStringLiteral("valor a débito ou a crédito não informado")) + diario + QStringLiteral("WHERE") + ate +
            QStringLiteral("(a.DEBIT IS NULL OR a.CREDI IS NULL)") + ordem,
        linha.arg(QStringLiteral("natureza da receita não informada")) + diario + QStringLiteral("WHERE") + ate + kReceita +
            QStringLiteral(" AND a.IE > 2 AND a.IE < 30 AND COALESCE(TRIM(a.CODRE), '') = ''") + ordem,
        linha.arg(QStringLiteral("conta não cadastrada no plano de contas do tribunal")) + diario + QStringLiteral("WHERE") + ate +
            QStringLiteral("NOT EXISTS (SELECT 1 FROM CONPLA_TCE c WHERE c.BALCO = a.BALCO)") + patrimonio + ordem,
        linha.arg(QStringLiteral("indicador de superávit financeiro não informado")) + kJuncao + QStringLiteral("WHERE") + ate +
            QStringLiteral("COALESCE(TRIM(a.ISF), '') = '' AND COALESCE(TRIM(b.IDENTIFICADOR_SUP_FINAN), '') = ''") + patrimonio + ordem,
    };
}

namespace {

// A row of SqlDiario.
struct SomaDiario {
    // The account as the journal has it, and the account of the joined chart row, which has a
    // value only where noPlano is true.
    QString conta, contaDoPlano;
    // Kept as QVariant so that a null stays distinct from an empty text: SqlDiario gives null
    // outside the revenue accounts for classe and outside the 5229 accounts for funcao.
    QVariant classe, funcao;
    qint64 ie = 0;
    // financeira takes the entry's own indicator and falls back on the chart's (FIN), while
    // financeiraNoPlano is the chart's alone (BFIN). Deposits and other operations ask for the
    // first, the balances for the second. ate means dated up to the end date.
    bool ate = false, perda = false, semCatec = false, noPlano = false, primeira = false, financeira = false,
         financeiraNoPlano = false, deposito = false, outras = false;
    // saldo is the SALDO column, credits less debits summed by entry, and may differ from cre -
    // deb when a side is null.
    Currency deb, cre, saldo;
};
using SomaComPlano = SomaDiario;

// Does in memory what LIKE with a trailing % does in the statements.
bool comeca(const QString &conta, std::initializer_list<const char *> prefixos) {
    for (const char *p : prefixos)
        if (conta.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The overload for the contas of a definition. An empty list matches nothing, so a Movimento or
// balance row without contas would come out as zero here even if its SQL selection is right.
bool comeca(const QString &conta, const QStringList &prefixos) {
    for (const QString &p : prefixos)
        if (conta.startsWith(p))
            return true;
    return false;
}

// An account equal to a code as the server compares them (blanks at the end do not count).
bool igual(const QString &conta, const char *codigo) {
    qsizetype n = conta.size();
    while (n > 0 && conta[n - 1] == u' ')
        --n;
    return QStringView(conta).left(n) == QLatin1String(codigo);
}

// The same set of kinds as kIeExtra: 33 belongs to it, 10, 13 and 32 do not.
bool extraOrcamentaria(qint64 ie) {
    return ie != 10 && ie != 13 && ie != 32 && ie > 1 && ie <= 33;
}

// The counterpart of kAjustes. Kind 13 passes here although extraOrcamentaria refuses it, so that
// function can't be used in its place.
bool ajuste(const SomaComPlano &g) {
    return (g.ie != 10 && g.ie != 32 && g.ie > 1 && g.ie <= 33 && comeca(g.contaDoPlano, {"1149", "3611", "4452"})) ||
           (g.ie == 32 && g.perda);
}

} // namespace

// Loads the sums of SqlDiario once and answers the rows from them, instead of sending a statement
// for each. The functions below capture the vector by reference, so it has to be full before Monta
// calls them.
void TDM_ANEXO_XII::Calcula(QDate fim, const FiltroRelatorio &filtro, bool ate2014) {
    using vesko::data::Value;
    std::vector<SomaDiario> diario;
    LeituraConjunta().le(
        SqlDiario(filtro.E()),
        [&](vesko::data::TFDQuery &q) {
            q.ParamByName(u"DTFIM")->setAsDate(fim);
            filtro.Vincula(q);
        },
        [&](std::vector<Value> &&v) {
        // The indexes follow the SELECT list of SqlDiario, and the flags arrive as 1 or 0 from its
        // IIF expressions.
        SomaDiario g;
        g.conta = Texto(v[0]);
        g.ie = Inteiro(v[1]);
        g.classe = toVariant(v[2]);
        g.funcao = toVariant(v[3]);
        g.ate = Inteiro(v[4]) == 1;
        g.perda = Inteiro(v[5]) == 1;
        g.semCatec = Inteiro(v[6]) == 1;
        g.contaDoPlano = Texto(v[7]);
        g.noPlano = Inteiro(v[8]) == 1;
        g.primeira = Inteiro(v[9]) == 1;
        g.financeira = Inteiro(v[10]) == 1;
        g.financeiraNoPlano = Inteiro(v[11]) == 1;
        g.deposito = Inteiro(v[12]) == 1;
        g.outras = Inteiro(v[13]) == 1;
        g.deb = Valor(v[14]);
        g.cre = Valor(v[15]);
        g.saldo = Valor(v[16]);
        diario.push_back(std::move(g));
    });

    // Each line as its statement sums (SqlLinha): the debits and credits of the rows it selects, or
    // the one sum its statement names (credits less debits where it says so).
    // The lines of the journal alone: its entries up to the end date, each once.
    auto doDiario = [&](const std::function<bool(const SomaDiario &)> &conta) {
        // primeira is also set on a sum whose account the chart lacks, so such a sum still counts
        // here, and the date test applies to every row answered this way.
        Currency deb, cre, saldo;
        for (const SomaDiario &g : diario)
            if (g.primeira && g.ate && conta(g)) {
                deb += g.deb;
                cre += g.cre;
                saldo += g.saldo;
            }
        return std::tuple{deb, cre, saldo};
    };
    // The lines joined with the chart: each entry once per account of the chart of its code.
    auto comOPlano = [&](const std::function<bool(const SomaComPlano &)> &conta) {
        // Unlike doDiario, this does not test g.ate, because the opening balance takes kind 1
        // whatever its date. The other callers add the date test to their own condition, and a new
        // one has to do the same.
        Currency deb, cre, saldo;
        for (const SomaComPlano &g : diario)
            if (g.noPlano && conta(g)) {
                deb += g.deb;
                cre += g.cre;
                saldo += g.saldo;
            }
        return std::tuple{deb, cre, saldo};
    };
    // Returns debit and credit in the same form as LeLinha. For a row with a single sum, the sum
    // goes into the place that MontaLinha reads for that code and the other stays zero.
    auto somas = [&](const DefinicaoLinha &d) -> std::pair<Currency, Currency> {
        const QString &c = d.codigo;
        switch (d.consulta) {
        case C::Nenhuma:
            return {};
        case C::Movimento: {
            const auto [deb, cre, saldo] = doDiario([&](const SomaDiario &g) {
                // The bounds of the Movimento statement in SqlLinha, turned round: kinds 3 to 29
                // remain.
                if (g.ie <= 2 || g.ie >= 30 || !comeca(g.conta, d.contas))
                    return false;
                if (!d.classes.isEmpty()) {
                    // A null class belongs to no class row, just as LIKE on a null selects nothing
                    // in the statement.
                    if (g.classe.isNull())
                        return false;
                    const QString classe = g.classe.toString().trimmed();
                    return std::any_of(d.classes.begin(), d.classes.end(),
                                       [&](const QString &k) { return classe.startsWith(k); });
                }
                if (!d.funcao.isEmpty())
                    return !g.funcao.isNull() && g.funcao.toString().trimmed() == d.funcao;
                return true;
            });
            return {deb, cre};
        }
        case C::Abertura:
        case C::Fechamento: {
            const bool abertura = d.consulta == C::Abertura;
            const auto [deb, cre, saldo] = comOPlano([&](const SomaComPlano &g) {
                return (abertura ? g.ie == 1 : g.ie < 30 && g.ate) && g.financeiraNoPlano && comeca(g.conta, d.contas);
            });
            return {deb, cre};
        }
        case C::Especial:
            break;
        }
        if (c == QLatin1String("TFR")) {
            // The kind needs no test here or in TFC: SqlDiario already stops at 33, which is the
            // limit in both statements.
            const auto [deb, cre, saldo] = doDiario([&](const SomaDiario &g) {
                return ate2014 ? comeca(g.conta, {"4511", "4512202", "451220199"})
                               : comeca(g.conta, {"4511", "4512201", "451220299"});
            });
            return {{}, saldo};
        }
        if (c == QLatin1String("TFC")) {
            const auto [deb, cre, saldo] = doDiario([&](const SomaDiario &g) {
                return ate2014 ? comeca(g.conta, {"3511", "3512202"})
                               : comeca(g.conta, {"3511", "3512201"}) || igual(g.conta, "351320199") ||
                                     igual(g.conta, "351320101");
            });
            // saldo is credits less debits, while the TFC statement asks for the reverse: a saldo
            // of -300 becomes a debit of 300.
            return {-saldo, {}};
        }
        if (c == QLatin1String("EC2")) {
            const auto [deb, cre, saldo] = doDiario(
                [&](const SomaDiario &g) { return g.ie < 32 && comeca(g.conta, {"6221301", "6221302", "6221303"}); });
            return {{}, saldo};
        }
        if (c == QLatin1String("ED1")) {
            const auto [deb, cre, saldo] =
                doDiario([&](const SomaDiario &g) { return g.ie < 33 && comeca(g.conta, {"6314", "6322"}); });
            // Credits less debits, yet returned as the debit, because MontaLinha prints deb for
            // ED1.
            return {saldo, {}};
        }
        const auto depositos = [](const SomaComPlano &g) {
            return extraOrcamentaria(g.ie) && g.ate && (comeca(g.contaDoPlano, {"2188"}) || g.deposito) && g.financeira;
        };
        // financeira binds to the 1138 accounts alone; the registration in EXTRA, held in
        // g.outras, is enough by itself. This grouping repeats the one in kContaOutras.
        const auto outras = [](const SomaComPlano &g) {
            return extraOrcamentaria(g.ie) && g.ate &&
                   ((comeca(g.contaDoPlano, {"1138"}) && g.financeira) || g.outras);
        };
        if (c == QLatin1String("EC3")) {
            const auto [deb, cre, saldo] = comOPlano(depositos);
            return {{}, cre};
        }
        if (c == QLatin1String("ED3")) {
            const auto [deb, cre, saldo] = comOPlano(depositos);
            return {deb, {}};
        }
        if (c == QLatin1String("EC4")) {
            const auto [deb, cre, saldo] = comOPlano(outras);
            return {{}, cre};
        }
        if (c == QLatin1String("ED4")) {
            const auto [deb, cre, saldo] = comOPlano([&](const SomaComPlano &g) { return g.semCatec && outras(g); });
            return {deb, {}};
        }
        if (c == QLatin1String("EC41")) {
            const auto [deb, cre, saldo] = comOPlano([](const SomaComPlano &g) { return g.ate && ajuste(g); });
            return {{}, cre};
        }
        if (c == QLatin1String("ED41")) {
            const auto [deb, cre, saldo] = comOPlano([](const SomaComPlano &g) { return g.ate && ajuste(g); });
            // The same entries as EC41, but their difference: with credits of 80 and debits of 30,
            // EC4 on the revenue side grows by 80 and ED4 on the expense side by 50.
            return {saldo, {}};
        }
        return {};
    };
    Monta(ate2014, somas);
}

// Arrives at the table with one statement per row or family and then shares Monta with Calcula, so
// a differing amount points to the selection rules and not to the layout of columns. The groups
// are cleared first because they belong to the date and filter of an earlier run.
void TDM_ANEXO_XII::CalculaPorLinha(QDate fim, const FiltroRelatorio &filtro, bool ate2014) {
    m_grupos.clear();
    Monta(ate2014, [&](const DefinicaoLinha &d) { return LeLinha(d, fim, filtro, ate2014); });
}

// Works in two passes: first the rows with the amounts they have themselves, then those that
// depend on other rows. The totals come last, when the third column is final.
void TDM_ANEXO_XII::Monta(bool ate2014, const std::function<std::pair<Currency, Currency>(const DefinicaoLinha &)> &somas) {
    // These members outlive a run, and MontaLinha adds to RecOracamentario and appends to the
    // tables, so a second printing has to start from zero.
    TotRec = TotDes = RecOracamentario = Currency();
    m_receita.clear();
    m_despesa.clear();
    for (const DefinicaoLinha &d : LinhasReceita()) {
        const auto [deb, cre] = somas(d);
        MontaLinha(m_receita, true, d, deb, cre);
    }
    for (const DefinicaoLinha &d : LinhasDespesa(ate2014)) {
        const auto [deb, cre] = somas(d);
        MontaLinha(m_despesa, false, d, deb, cre);
    }

    auto soma2 = [](const std::vector<Linha> &t, std::initializer_list<const char *> codigos) {
        Currency s;
        for (const Linha &l : t)
            for (const char *c : codigos)
                if (l.balco == QLatin1String(c))
                    s += l.Valor2;
        return s;
    };
    // EC4 already includes EC41 here: EC2 100, EC3 50, EC4 30 and EC41 5 give EC 185. The loop
    // writes Valor3 while soma2 reads Valor2, so the changes do not disturb the sum.
    for (Linha &l : m_receita) {
        if (l.balco == QLatin1String("621"))
            l.Valor3 = RecOracamentario;
        else if (l.balco == QLatin1String("EC"))
            l.Valor3 = soma2(m_receita, {"EC2", "EC3", "EC4"});
    }
    for (Linha &l : m_despesa)
        if (l.balco == QLatin1String("ED"))
            l.Valor3 = soma2(m_despesa, {"ED1", "ED3", "ED4"});
    // The budget revenue line is kept or dropped on its final amount, the sum of its subtotals, so
    // that deductions without budget revenue movement still count.
    std::erase_if(m_receita, [](const Linha &l) { return l.balco == QLatin1String("621") && todosZero(l); });
    // The third column holds main lines alone, so subtotals and details are not counted a second
    // time. On the revenue side it adds 621, TFR, EC and 11R.
    for (const Linha &l : m_receita)
        TotRec += l.Valor3;
    for (const Linha &l : m_despesa)
        TotDes += l.Valor3;
}

// The dates and the entity code passed in are not used: the month comes from Mes, the year from
// the client field MEXER and the entity from CodEmpresa. Flags, texts, amounts and tables must be
// ready before the base class prints in the last step.
void TDM_ANEXO_XII::Imprime(QDate, QDate, const QString &Vinc, const QString &Ving, const QString &Mes,
                            const QString &, const QString &NomeEnt) {
    m_mostraVinculo = !Vinc.trimmed().isEmpty() || !Ving.trimmed().isEmpty();
    m_mostraGrupo = !Ving.trimmed().isEmpty();
    m_mostraCodigo = !Vinc.trimmed().isEmpty();
    if (m_mostraGrupo) {
        const auto g = LeConsulta(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = :G"),
                                  [&](vesko::data::TFDQuery &q) { q.ParamByName(u"G")->setAsString(Ving); });
        // When no group is found the name stays blank and the heading shows the code with the dash
        // alone, such as "5 - ".
        DefineTexto(QStringLiteral("titvingrupo"),
                    Ving + QStringLiteral(" - ") + (g.isEmpty() ? QString() : g.first().value(QStringLiteral("VINGRUPONOME")).toString()));
    }
    // Cleared on each printing, so that the code of an earlier one does not remain in the label.
    DefineTexto(QStringLiteral("titvincodigo"), QString());
    if (m_mostraCodigo) {
        // The name is looked up by group and code together, so both values have to be bound.
        const auto c = LeConsulta(
            QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = :G AND VINCODIGO = :C"),
            [&](vesko::data::TFDQuery &q) {
                q.ParamByName(u"G")->setAsString(Ving);
                q.ParamByName(u"C")->setAsString(Vinc);
            });
        DefineTexto(QStringLiteral("titvincodigo"),
                    Vinc + QStringLiteral(" - ") + (c.isEmpty() ? QString() : c.first().value(QStringLiteral("VINCODIGONOME")).toString()));
    }
    Cabecalho(NomeEnt.isEmpty() ? NomeEmpresa : NomeEnt);
    DefineTexto(QStringLiteral("Tit"), QStringLiteral("ANEXO XII"));
    Titulo(QStringLiteral("BALANCETE DO SISTEMA FINANCEIRO ACUMULADO - "), Mes);

    const int ano = CampoCliente(QStringLiteral("MEXER")).toInt();
    const int mm = Mes.left(2).toInt();
    // Mes has to begin with a two-digit month: for 02, mm is 2 and fim falls in February of the
    // client's year, on the day that DiasDoMes gives.
    const QDate fim(ano, mm, DiasDoMes(mm, ano));
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("a.UG"), CodEmpresa);
    f.Texto(QStringLiteral("a.VINGRUPO"), Ving);
    f.Texto(QStringLiteral("a.VINCODIGO"), Vinc);
    // The year chooses between two sets of accounts, for the financial transfers and for the
    // expense group: 2014 still uses the first, 2015 the second.
    Calcula(fim, f, ano <= 2014);
    // Takes the end date and the filters used by Calcula, so the warning speaks of the same
    // selection of the journal as the printed amounts.
    AvisaNaoInformados(SqlNaoInformados(f.E()), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"DTFIM")->setAsDate(fim);
        f.Vincula(q);
    });
    preencheTabela(qrReceita, m_receita);
    preencheTabela(qrDespesa, m_despesa);
    DefineTexto(QStringLiteral("ppLabel14"), FormataTotal(Moeda(TotRec)));
    DefineTexto(QStringLiteral("ppLabel15"), FormataTotal(Moeda(TotDes)));
    TDmRelatorioIN09::Imprime(Mes);
}

// Applies the flags that Imprime sets before printing. The caption shows when the group or the
// code is given, the other two labels each by its own value. find may return null, so a layout
// without one of these labels is accepted.
void TDM_ANEXO_XII::AposModelo() {
    if (Component *c = relatorio.layout.find(QStringLiteral("titvinculo")))
        c->visible = m_mostraVinculo;
    if (Component *c = relatorio.layout.find(QStringLiteral("titvingrupo")))
        c->visible = m_mostraGrupo;
    if (Component *c = relatorio.layout.find(QStringLiteral("titvincodigo")))
        c->visible = m_mostraCodigo;
}
