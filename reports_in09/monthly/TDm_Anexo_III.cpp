/*
 * Sets up and prints two revenue annexes on top of TDmReceitaNivel: one with forecast and amount
 * still to collect, the other limited to local revenues and to what was collected. Each
 * constructor ties a column list to the fields of the shared statement and to the labels of the
 * totals. Each Imprimir then builds the filters, opens the data through Abre, warns of items left
 * out, writes titles and totals, and calls Imprime last, once every text is in place.
 */
#include "reports_in09/monthly/TDm_Anexo_III.h"

#include "core/modules/PrincipalMA.h"
#include "platform/sys/Currency.h"
#include "reports_in09/common/LayoutAnexo.h"

using namespace vesko::report;

namespace {

// Field names must be the aliases SqlLinhas gives when previsao is true. The widths add up to 200
// (22 + 74 + 4 x 26), so widening one column means narrowing another.
const QList<ColunaAnexo> &colunasIII() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Classificação Orçamentária"), QStringLiteral("Código"), QStringLiteral("NIVEL"), 22, false, 2},
        {QString(), QStringLiteral("Título"), QStringLiteral("NOME"), 74},
        {QStringLiteral("Receita"), QStringLiteral("Prevista"), QStringLiteral("PREVISTO"), 26, true},
        {QStringLiteral("Arrecadação"), QStringLiteral("No Mês"), QStringLiteral("MES"), 26, true, 2},
        {QString(), QStringLiteral("Até o Mês"), QStringLiteral("ATUAL"), 26, true},
        {QStringLiteral("Por"), QStringLiteral("Arrecadar"), QStringLiteral("ARRECADAR"), 26, true},
    };
    return c;
}

// Without previsao the statement has no PREVISTO or ARRECADAR, so neither may be listed here. The
// freed room goes to the other columns, and the widths still make 200 (26 + 110 + 2 x 32).
const QList<ColunaAnexo> &colunasIV() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Classificação Orçamentária"), QStringLiteral("Código"), QStringLiteral("NIVEL"), 26, false, 2},
        {QString(), QStringLiteral("Título"), QStringLiteral("NOME"), 110},
        {QStringLiteral("Arrecadação"), QStringLiteral("No Mês"), QStringLiteral("MES"), 32, true, 2},
        {QString(), QStringLiteral("Até o Mês"), QStringLiteral("ATUAL"), 32, true},
    };
    return c;
}

// One label for each amount column, in column order; Imprimir fills them by index.
const QStringList kTotaisIII{QStringLiteral("lbTotPrevisto"), QStringLiteral("lbTotMes"),
                             QStringLiteral("lbTotAtual"), QStringLiteral("lbTotArrecadar")};
const QStringList kTotaisIV{QStringLiteral("lbTotMes"), QStringLiteral("lbTotAtual")};

// A sum over no rows comes back null and counts as zero, so the subtraction in Imprimir still
// works.
vesko::Currency valor(const QVariant &v) {
    return v.isNull() ? vesko::Currency() : v.value<vesko::Currency>();
}

} // namespace

TDm_Anexo_III::TDm_Anexo_III()
    : TDmReceitaNivel({QStringLiteral("MANEXO_III.RTM"), QStringLiteral("VESKO_ANX03_"), QStringLiteral("ANX3"),
                       QStringLiteral("VID-UZ Anx3 Mensal - Balancete Orçamentário da Receita")},
                      true) {
    relatorio.layout = LayoutAnexoMensal(QStringLiteral("MANEXO_III"), QStringLiteral("ANEXO III"),
                                         QStringLiteral("ppZadiva"), colunasIII());
    // The labels created here are the ones Imprimir fills through DefineTexto, so both sides take
    // their names from the same list.
    TotaisAnexo(relatorio.layout, colunasIII(), 2, kTotaisIII);
}

FiltroRelatorio TDm_Anexo_III::Filtros(const QString &CodEnt, const QString &ving, const QString &vinc,
                                       const QString &indu, const QString &fong, const QString &fonc,
                                       const QString &fonr) {
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("RECDIS.EMPRESA"), CodEnt);
    f.Texto(QStringLiteral("RECDIS.VINGRUPO"), ving);
    f.Texto(QStringLiteral("RECDIS.VINCODIGO"), vinc);
    f.Texto(QStringLiteral("RECDIS.FONINDUSO"), indu);
    f.Texto(QStringLiteral("RECDIS.FONGRUPO"), fong);
    f.Texto(QStringLiteral("RECDIS.FONCODIGO"), fonc);
    f.Texto(QStringLiteral("RECDIS.FONRO"), fonr);
    return f;
}

void TDm_Anexo_III::Imprimir(QDate dtIni, QDate dtFim, const QString &Mes, const QString &CodEnt,
                             const QString &ving, const QString &vinc, const QString &indu, const QString &fong,
                             const QString &fonc, const QString &fonr) {
    Cabecalho(NomeEmpresa);
    Titulo(QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS - "), Mes);
    const QVariantList t = Abre(dtIni, dtFim, QString(), Filtros(CodEnt, ving, vinc, indu, fong, fonc, fonr));
    // The same filters with no entity given, for finding the items that have none; asking for a
    // chosen entity and for a missing one at once would find nothing.
    const FiltroRelatorio semEntidade = Filtros(QString(), ving, vinc, indu, fong, fonc, fonr);
    // With no entity chosen the null pointer drops that search, because items without entity are
    // then not filtered out of the annex.
    AvisaNaoInformados(dtIni, dtFim, QString(), Filtros(CodEnt, ving, vinc, indu, fong, fonc, fonr),
                       CodEnt.isEmpty() ? nullptr : &semEntidade);
    DefineTexto(kTotaisIII[0], FormataTotal(t.value(0)));
    DefineTexto(kTotaisIII[1], FormataTotal(t.value(1)));
    DefineTexto(kTotaisIII[2], FormataTotal(t.value(2)));
    // Worked out here because SqlTotais does not return it: a forecast of 1000 with 300 collected
    // up to the month leaves 700, the same rule as ARRECADAR in each line.
    DefineTexto(kTotaisIII[3], FormataTotal(QVariant::fromValue(valor(t.value(0)) - valor(t.value(2)))));
    Imprime(Mes);
}

TDm_Anexo_IV::TDm_Anexo_IV()
    : TDmReceitaNivel({QStringLiteral("MANEXO_IV.RTM"), QStringLiteral("VESKO_ANX04_"), QStringLiteral("ANX4"),
                       QStringLiteral("VID-UZ Anx4 Mensal - Quadro de Rendas Locais")},
                      false) {
    relatorio.layout = LayoutAnexoMensal(QStringLiteral("MANEXO_IV"), QStringLiteral("ANEXO IV"),
                                         QStringLiteral("ppZadiva"), colunasIV());
    TotaisAnexo(relatorio.layout, colunasIV(), 2, kTotaisIV);
    SemMovimentoAnexo(relatorio.layout);
    UsaSemMovimento();
}

// Opens with AND because it continues a WHERE. The parentheses hold the alternatives together;
// without them the filters that follow would bind to the last one only. Rows are chosen by N2 at
// every level, so a first-level line sums just the items of these classes.
QString TDm_Anexo_IV::Restricao() {
    return QStringLiteral(" AND (RN.N2 LIKE '11%' OR RN.N2 LIKE '12%' OR RN.N2 LIKE '13%'"
                          " OR RN.N2 LIKE '14%' OR RN.N2 LIKE '15%' OR RN.N2 LIKE '16%') ");
}

// Here vinc comes before ving, the reverse of annex III; both are strings, so the compiler will
// not notice a swap.
void TDm_Anexo_IV::Imprimir(QDate DtIni, QDate DtFim, const QString &Mes, const QString &vinc,
                            const QString &ving) {
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("RECDIS.EMPRESA"), CodEmpresa);
    f.Texto(QStringLiteral("RECDIS.VINGRUPO"), ving);
    f.Texto(QStringLiteral("RECDIS.VINCODIGO"), vinc);
    const QVariantList t = Abre(DtIni, DtFim, Restricao(), f);
    // Repeats the filters of f except the entity; a filter added to one must be added to the
    // other.
    FiltroRelatorio semEntidade;
    semEntidade.Texto(QStringLiteral("RECDIS.VINGRUPO"), ving);
    semEntidade.Texto(QStringLiteral("RECDIS.VINCODIGO"), vinc);
    AvisaNaoInformados(DtIni, DtFim, Restricao(), f, CodEmpresa.isEmpty() ? nullptr : &semEntidade);
    DefineTexto(kTotaisIV[0], FormataTotal(t.value(0)));
    DefineTexto(kTotaisIV[1], FormataTotal(t.value(1)));
    Titulo(QStringLiteral("QUADRO DAS RENDAS LOCAIS - "), Mes);
    Cabecalho(NomeEmpresa);
    Imprime(Mes);
}
