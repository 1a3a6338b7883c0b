/*
 * Builds and prints the additional credits of a period. The SQL joins two halves made from one
 * template, supplementary and special credits, with UNION ALL, and the constructor lays the report
 * out from a column table whose field names match the columns of that query. Printing rebuilds the
 * SQL from the filter, binds it, opens the query and leaves the output to the inherited report
 * code.
 */
#include "reports_in09/demonstratives/TDm_DMT9.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"

using namespace vesko::report;

namespace {

QString creditos(int id, const QString &valores, const QString &linha, const FiltroRelatorio &c) {
    // Both markers are filled before the conditions are appended, so a percent sign in the filter
    // text stays as it is. `valores` must give three amounts in the same order for both halves,
    // since UNION ALL pairs columns by position.
    return QStringLiteral("SELECT %1 AS ID, D.DECRETO, D.FICHA, D.DTLAN, F.CODLO, O.NOME AS NORGAO, U.NOME AS UNIDADE, "
                          "F.CFPRO, F.CATEC, T.NOME, %2, D.IE FROM DESALD D "
                          "INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                          "INNER JOIN TABCATEC T ON T.CATEC = F.CATEC "
                          "INNER JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO "
                          "INNER JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE = F.UNIDADE "
                          "WHERE D.VALOR > 0")
               .arg(id)
               .arg(valores) +
           c.E() + QStringLiteral(" AND ") + CondicaoPeriodo(QStringLiteral("D.DTLAN")) + QStringLiteral(" AND ") + linha;
}

struct Coluna {
    const char *titulo2;
    const char *campo;
    double largura;
    const char *formato;
};

// Columns sit side by side in this order, so the widths put them at 0, 30, 55, 90, 125 and 160.
const Coluna kColunas[] = {
    {"Nº Decreto", "DECRETO", 30, ""},
    {"Data", "DTLAN", 25, "dd/mm/yyyy"},
    {"Suplementar R$", "SUPLEMENTACAO", 35, "#,0.00;-#,0.00"},
    {"Especial R$", "ESPECIAL", 35, "#,0.00;-#,0.00"},
    {"Extraordinário R$", "CANCELAMENTO", 35, "#,0.00;(#,0.00)"},
    {"Fonte", "IE", 20, ""},
};

} // namespace

TDm_DMT9::TDm_DMT9()
    : TDmDemonstrativo({QStringLiteral("T9.RTM"), QStringLiteral("VESKO_ANX09_ANUAL.PDF"), QStringLiteral("ANX09"),
                        QStringLiteral("VID-UZ Anx9 Anual - Créditos Adicionais Abertos no Exercício")}),
      cdsDados(QStringLiteral("cdsDados"), &DM->Conexao), m_ppDBDados(QStringLiteral("ppDBDados"), &cdsDados) {
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &m_ppDBDados);
    ReportLayout &l = relatorio.layout;
    // The assignment replaces the whole layout, so it has to come before the additions below.
    l = LayoutDemonstrativo(QStringLiteral("T9"), AnexoI());
    l.pipeline = QStringLiteral("ppDBDados");
    l.pageHeader.height = CabecalhoAltura + 12;
    // The group title starts at 55 (30 + 25) and is 105 wide, covering the three amount columns of
    // 35.
    l.pageHeader.add(label(QStringLiteral("lbCreditos"), {55, CabecalhoAltura, 105, 5},
                           QStringLiteral("Créditos Adicionais"), font(8, true), Align::Center));
    l.detail.height = 5;
    double x = 0;
    bool depoisDeValor = false;
    for (const Coluna &c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString formato = QString::fromUtf8(c.formato);
        // A format that starts with "#" marks an amount; the date and the plain texts go left.
        // "Fonte" follows an amount, so it is drawn at 162 with a width of 17.
        const Align a = formato.startsWith(QLatin1Char('#')) ? Align::Right : Align::Left;
        // The source after the last amount stands in from its edge ("Extraordinário R$ Fonte").
        const double recuo = depoisDeValor && a == Align::Left ? 2 : 0;
        l.pageHeader.add(label(QStringLiteral("lb") + campo,
                               {x + recuo, CabecalhoAltura + 5, c.largura - 1 - recuo, 5},
                               QString::fromUtf8(c.titulo2), font(8, true), a));
        l.detail.add(dataField(QStringLiteral("db") + campo, {x + recuo, 0, c.largura - 1 - recuo, 5}, campo,
                               formato, a, font(8)));
        x += c.largura;
        depoisDeValor = a == Align::Right;
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, CabecalhoAltura + 11, l.page.printableWidth(), 1}));
}

FiltroRelatorio TDm_DMT9::Condicoes(const QString &VING, const QString &VINC) {
    return CondicoesConta(QStringLiteral("F."), QStringLiteral("F"), VING, VINC);
}

QString TDm_DMT9::Sql(const FiltroRelatorio &c) {
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // The first half names the columns for both. For a non-null DOTAC the two conditions exclude
    // each other: DOTAC 0 with a null CREDITO counts as special, DOTAC 0 with "OR" as
    // supplementary.
    return creditos(2, QStringLiteral("D.VALOR AS SUPLEMENTACAO, %1 AS ESPECIAL, %1 AS CANCELAMENTO").arg(zero),
                    QStringLiteral("(F.DOTAC <> 0 OR F.CREDITO = 'OR')"), c) +
           QStringLiteral("\nUNION ALL\n") +
           creditos(3, QStringLiteral("%1, D.VALOR, %1").arg(zero),
                    QStringLiteral("F.DOTAC = 0 AND (F.CREDITO <> 'OR' OR F.CREDITO IS NULL)"), c);
}

void TDm_DMT9::Imprime(QDate DTINI, QDate DTFIM, const QString &VING, const QString &VINC) {
    const FiltroRelatorio c = Condicoes(VING, VINC);
    cdsDados.Close();
    // The text goes in before the values are bound, and the same `c` serves both, so conditions
    // and parameters agree.
    cdsDados.setSQL(Sql(c));
    VinculaPeriodo(cdsDados, DTINI, DTFIM);
    c.Vincula(cdsDados);
    cdsDados.Open();

    Logo();
    Entidade(NomeEmpresa);
    Titulos(QStringLiteral("Créditos Adicionais Abertos no Exercício"), QStringLiteral("Demonstrativo Nº 09"));
    ImprimeAnual();
}
