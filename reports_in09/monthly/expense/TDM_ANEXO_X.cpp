/*
 * Lists the budget increases of January up to the chosen month and prints them summed by month and
 * kind of source. Imprimir reads the increases, puts each amount under SUPLEMENTAR or ESPECIAL as
 * Suplementar decides, warns of those whose kind had to be assumed, then fills cdsAnalitico and
 * prints. The layout hides the detail and repeats its columns in the footer of the inner group, so
 * the grouping relies on the order in which Sql returns the rows.
 */
#include "reports_in09/monthly/expense/TDM_ANEXO_X.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// SUPLEMENTAR and ESPECIAL are not columns of the statement: Imprimir adds one of them to each row
// before the data source is filled.
const QStringList kCampos{"LEI",  "DTLEI", "DECRETO", "MES",     "IE",          "VALOR",
                          "FICHA", "DOTAC", "DTLAN",  "CREDITO", "SUPLEMENTAR", "ESPECIAL"};

const QList<ColunaAnexo> &colunas() {
    // A top heading is given on the first of the columns it covers, and the columns that share it
    // leave theirs empty.
    static const QList<ColunaAnexo> c{
        {QStringLiteral("AUTORIZAÇÃO LEGISLATIVA"), QStringLiteral("Número"), QStringLiteral("LEI"), 22, false, 2},
        {QString(), QStringLiteral("Data"), QStringLiteral("DTLEI"), 20},
        {QStringLiteral("DECRETO DE ABERTURA"), QStringLiteral("Número"), QStringLiteral("DECRETO"), 22, false, 2},
        {QString(), QStringLiteral("Data"), QStringLiteral("DTLAN"), 20},
        {QStringLiteral("FONTE DE RECURSOS"), QStringLiteral("Espécie"), QStringLiteral("IE"), 40},
        {QStringLiteral("VALORES"), QStringLiteral("Valor"), QStringLiteral("VALOR"), 26, true, 3},
        {QString(), QStringLiteral("Suplementar"), QStringLiteral("SUPLEMENTAR"), 25, true},
        {QString(), QStringLiteral("Especial"), QStringLiteral("ESPECIAL"), 24, true},
    };
    return c;
}

ReportLayout layoutX() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_X"), QStringLiteral("ANEXO X"),
                                       QStringLiteral("ppAnalitico"), colunas());
    for (const char *c : {"dbDTLEI", "dbDTLAN"})
        l.find(QString::fromLatin1(c))->displayFormat = QStringLiteral("dd/mm/yyyy");
    // The increases themselves are not printed: each month and kind of source prints one line, with
    // the last increase's law and decree and the sums.
    l.detail.visible = false;
    // A copy, because its place is needed for the two variables below, while the component itself
    // is left out of the footer and replaced in the detail.
    Component especieDetalhe = *l.find(QStringLiteral("dbIE"));
    // Month outside, kind of source inside, as Sql sorts them; in another order one month and kind
    // would print on several lines.
    l.addGroup(QStringLiteral("ppGroupMes"), QStringLiteral("MES"));
    Group &ie = l.addGroup(QStringLiteral("ppGroupIE"), QStringLiteral("IE"));
    ie.footer.height = 5;
    for (const Component &c : l.detail.components) {
        if (c.name == QLatin1String("dbIE"))
            continue;
        // The copy gets a name of its own, so that a search by name still tells the footer's
        // component from the detail's.
        Component copia = c;
        copia.name = c.name + QStringLiteral("Grupo");
        // A format beginning with '#' marks an amount, which becomes a sum; the dates'
        // "dd/mm/yyyy" and the texts stay plain fields. Increases of 100, 250 and 50 in one month
        // and kind thus print as a single 400.
        if (!c.displayFormat.isEmpty() && c.displayFormat.startsWith(QLatin1Char('#'))) {
            copia.kind = ComponentKind::Calc;
            copia.function = CalcFunction::Sum;
        }
        ie.footer.add(copia);
    }
    ie.footer.add(variable(QStringLiteral("ppVariable3"), especieDetalhe.rect, QStringLiteral("ppVariable3Calc"), {},
                           Align::Left, font(8)));
    // The detail's own kind text, for a user's layout that prints the detail.
    std::replace_if(
        l.detail.components.begin(), l.detail.components.end(),
        [](const Component &c) { return c.name == QLatin1String("dbIE"); },
        variable(QStringLiteral("ppVariable1"), especieDetalhe.rect, QStringLiteral("ppVariable1Calc"), {}, Align::Left,
                 font(8)));
    l.find(QStringLiteral("lbTotais"))->text = QStringLiteral("TOTAL");
    SomasAnexo(l.summary, colunas(), QStringLiteral("ppTotal"), 2);
    // Filled through UsaSemMovimento in the constructor, which is given this component's name.
    l.summary.add(variable(QStringLiteral("ppVariable2"), {0, 8, l.page.printableWidth(), 5},
                           QStringLiteral("ppVariable2Calc"), {}, Align::Center, font(9, true)));
    return l;
}

} // namespace

TDM_ANEXO_X::TDM_ANEXO_X()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_X.RTM"), QStringLiteral("VESKO_ANX10_"), QStringLiteral("ANX10"),
                        QStringLiteral("VID-UZ Anx10 Mensal - Quadro de Detalhamento de Créditos Adicionais")}),
      cdsAnalitico(kCampos) {
    relatorio.layout = layoutX();
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // One handler serves both texts of the kind, ppVariable3 in the group's footer and ppVariable1
    // in the detail.
    const CalcHandler especie = [](PrintContext &ctx, QVariant &value) { value = Especie(ctx.value(QStringLiteral("IE"))); };
    relatorio.setCalcHandler(QStringLiteral("ppVariable1Calc"), especie);
    relatorio.setCalcHandler(QStringLiteral("ppVariable3Calc"), especie);
    UsaSemMovimento(QStringLiteral("ppVariable2"));
}

// The kinds are numbered from 1 while the list starts at 0, hence n - 1: 1 gives "Anulação" and 5
// "Superávit de Previsão". A 0, a 6, a null or a text that is no number gives an empty name.
QString TDM_ANEXO_X::Especie(const QVariant &ie) {
    static const QStringList textos{QStringLiteral("Anulação"), QStringLiteral("Excesso"),
                                    QStringLiteral("Superávit Financeiro"), QStringLiteral("Operação Crédito"),
                                    QStringLiteral("Superávit de Previsão")};
    bool ok = false;
    const int n = ie.toInt(&ok);
    return ok && !ie.isNull() ? textos.value(n - 1) : QString();
}

// The appropriation decides first: DOTAC 1000 is supplementary whatever the CREDITO. With DOTAC 0
// or null, "OR" is supplementary, while "ES", blanks and null are special.
bool TDM_ANEXO_X::Suplementar(const QVariant &dotac, const QVariant &credito) {
    if (!dotac.isNull() && !Valor(dotac).isZero())
        return true;
    // A kind stored as blanks is no kind, as one never stored.
    const QString tipo = credito.isNull() ? QString() : credito.toString().trimmed();
    return !tipo.isEmpty() && tipo != QLatin1String("ES");
}

// The conditions repeat those of Sql and the case in which Suplementar finds neither appropriation
// nor kind; a change to either has to be made here too, or the warning no longer matches the
// print.
QString TDM_ANEXO_X::SqlSemTipo(const FiltroRelatorio &f) {
    // A line without appropriation whose kind of credit is missing counts its credits as special.
    return QStringLiteral("SELECT 'Crédito adicional da ficha ' || DESALD.FICHA || ' de ' || ") +
           SqlDataNaoInformados(QStringLiteral("DESALD.DTLAN")) +
           QStringLiteral(" || ': tipo de crédito da ficha não informado, contado como crédito especial' FROM DESALD JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DESALD.FICHA")) +
           QStringLiteral(" WHERE EXTRACT(MONTH FROM DESALD.DTLAN) <= :MES AND DESALD.VALOR > 0"
                          " AND COALESCE(DESDIS.DOTAC, 0) = 0 AND COALESCE(TRIM(DESDIS.CREDITO), '') = ''") +
           f.E() + QStringLiteral(" ORDER BY DESALD.DTLAN, DESALD.FICHA");
}

// The cross join puts the law's number and date on each increase, so an increase counts once as
// long as PARAMORC holds one row. Position 4 in the ORDER BY is MES.
QString TDM_ANEXO_X::Sql(const FiltroRelatorio &f) {
    // By month and kind of source, so that each prints on one line; within them by date and decree.
    return QStringLiteral("SELECT P.LEI, P.DTLEI, DESALD.DECRETO, EXTRACT(MONTH FROM DESALD.DTLAN) AS MES, "
                          "DESALD.IE, DESALD.VALOR, DESALD.FICHA, DESDIS.DOTAC, DESALD.DTLAN, DESDIS.CREDITO "
                          "FROM PARAMORC P CROSS JOIN DESALD LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DESALD.FICHA")) +
           QStringLiteral(" WHERE EXTRACT(MONTH FROM DESALD.DTLAN) <= :MES AND DESALD.VALOR > 0") +
           f.E() + QStringLiteral(" ORDER BY 4, DESALD.IE, DESALD.DTLAN, DESALD.DECRETO");
}

void TDM_ANEXO_X::Imprimir(QDate, QDate, const QString &vinc, const QString &ving, const QString &mes,
                           const QString &codEnt) {
    Cabecalho(NomeEmpresa);
    Titulo(QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS - "), mes);
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("DESDIS.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("DESDIS.VINGRUPO"), ving);
    f.Texto(QStringLiteral("DESDIS.VINCODIGO"), vinc);
    QList<LinhaConsulta> linhas = LeConsulta(Sql(f), [&](vesko::data::TFDQuery &q) {
        // The month is the first two characters of mes, so "03" at its start reads months 1 to 3.
        // A text that does not begin with a number gives 0, and no row matches.
        q.ParamByName(u"MES")->setAsInteger(mes.left(2).toInt());
        f.Vincula(q);
    });
    // By reference, as the rows themselves receive the new column.
    for (LinhaConsulta &l : linhas) {
        const bool suplementar = Suplementar(l.value(QStringLiteral("DOTAC")), l.value(QStringLiteral("CREDITO")));
        l.insert(suplementar ? QStringLiteral("SUPLEMENTAR") : QStringLiteral("ESPECIAL"), l.value(QStringLiteral("VALOR")));
    }
    AvisaNaoInformados({SqlSemTipo(f)}, [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"MES")->setAsInteger(mes.left(2).toInt());
        f.Vincula(q);
    });
    // Has to come after the split above, or both amount columns would stay without values.
    Preenche(cdsAnalitico, kCampos, linhas);
    Imprime(mes);
}
