/*
 * Prints the cash-verification term from a single row held in memory. Imprime builds the
 * conditions, runs the query of SqlTermo, turns the balance into text with Extenso and stores
 * everything in CDSDADOS. The report then merges that row into the rich text of Termo, whose
 * markers carry the names of the row's fields. The row must be in place before ImprimeAnual is
 * called.
 */
#include "reports_in09/demonstratives/TDm_DMT2.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/DisplayFormat.h"

using namespace vesko::report;

namespace {

// The order is that of the values Imprime appends; a field added or moved here has to be added or
// moved there too.
const QStringList kCampos{QStringLiteral("CIDADE"), QStringLiteral("NOME"), QStringLiteral("TESO"),
                          QStringLiteral("SEC1"), QStringLiteral("SALDO"), QStringLiteral("EXTENSO")};

} // namespace

TDm_DMT2::TDm_DMT2()
    : TDmDemonstrativo({QStringLiteral("T2.RTM"), QStringLiteral("VESKO_ANX02_ANUAL.PDF"), QStringLiteral("ANX02"),
                        QStringLiteral("VID-UZ Anx2 Anual - Termo de Verificação de Saldo em Caixa")}),
      CDSDADOS(kCampos) {
    valor_Ext.SetCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                           QStringLiteral("centavos")});
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &CDSDADOS);
    relatorio.layout = LayoutDemonstrativo(QStringLiteral("T2"), AnexoII());
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
    relatorio.layout.detail.height = 180;
    relatorio.layout.detail.add(RichTextDemonstrativo(QStringLiteral("ppRichText1"),
                                                      relatorio.layout.page.printableWidth(), 180, Termo(), true));
}

// Each marker must be a name listed in kCampos. <EXTENSO> already brings the figure together with
// the words, so the text needs no separate amount.
QString TDm_DMT2::Termo() {
    return TextoRico({
        {QStringLiteral(
            "Aos trinta e um dias do mês de dezembro de dois mil e quatro, nós, verificadores designados pelo "
            "Senhor Prefeito Municipal de <CIDADE>, <SEC1> e ________________________________, procedemos à "
            "verificação do numerário em caixa sob a guarda do Tesoureiro <TESO> e constatamos que o saldo "
            "existente nesta data importa em <EXTENSO>, constituído exclusivamente de moeda corrente em "
            "papel-moeda, não havendo vales ou quaisquer outros comprovantes computados no saldo.")},
        {QStringLiteral(
            "E, para constar, lavrou-se o presente termo em cinco vias, destinadas ao Tesoureiro, ao arquivo "
            "da Prefeitura, ao Senhor Prefeito, ao balancete mensal de dezembro e ao Tribunal de Zadiva do "
            "Estado.")},
        {QStringLiteral("Prefeitura Municipal de <CIDADE>, 31 de dezembro de 2004."), false, Align::Right},
        {QStringLiteral("VERIFICADORES"), true, Align::Center},
        {QStringLiteral("________________________________________\n<SEC1>\n1º Secretário"), false, Align::Center},
        {QStringLiteral("________________________________________\n\n2º Secretário"), false, Align::Center},
    });
}

// The pattern matches from the start of BALCO: '31110' is taken, '13111' is not.
QString TDm_DMT2::Sql(const FiltroRelatorio &condicoes) {
    return SqlTermo(QStringLiteral("DESCON.BALCO LIKE '3111%'"), condicoes);
}

QString TDm_DMT2::Extenso(vesko::Currency saldo) {
    const QString figura = formatNumber(u"R$,0.00", saldo);
    // Zero is answered here, so GetExtenso is called only with amounts above zero.
    if (saldo == vesko::Currency())
        return figura + QStringLiteral(" (zero reais)");
    const bool negativo = saldo < vesko::Currency();
    // The words are made from the amount without its sign, and the sign returns as a closing word:
    // -10 is spelled as 10 and followed by " negativos)". The figure is formatted from the signed
    // balance.
    const QString palavras = valor_Ext.GetExtenso(negativo ? -saldo : saldo);
    return figura + QStringLiteral(" (") + palavras + (negativo ? QStringLiteral(" negativos)") : QStringLiteral(")"));
}

void TDm_DMT2::Imprime(QDate DtFim, const QString &VinG, const QString &VinC) {
    const FiltroRelatorio c = CondicoesConta(QStringLiteral("DESCON."), QStringLiteral("F"), VinG, VinC);
    vesko::data::TFDQuery q(QStringLiteral("qrDados"), &DM->Conexao);
    // The same filter object writes the conditions and later binds their values, so parameter
    // names and values stay matched.
    q.setSQL(Sql(c));
    q.ParamByName(u"DTFIM")->setAsDate(DtFim);
    c.Vincula(q);
    q.Open();
    // Rows of an earlier printing go first; otherwise the term would print once for each of them.
    CDSDADOS.clear();
    // No cash movement up to the date: the balance is nothing, read as zero.
    const vesko::Currency saldo = q.FieldByName(u"SALDO")->IsNull() ? vesko::Currency()
                                                                     : q.FieldByName(u"SALDO")->AsCurrency();
    // Read without a test for an empty result, because SqlTermo always yields one row. The values
    // are copied, so the query can close before the report runs.
    CDSDADOS.append({q.FieldByName(u"CIDADE")->AsString(), q.FieldByName(u"NOME")->AsString(),
                     q.FieldByName(u"TESO")->AsString(), q.FieldByName(u"SEC1")->AsString(),
                     QVariant::fromValue(saldo), Extenso(saldo)});
    q.Close();

    Logo();
    Entidade(NomeEmpresa);
    Titulos(QStringLiteral("Termo de Verificação de Saldo em Caixa"), QStringLiteral("Demonstrativo Nº 02"));
    ImprimeAnual();
}
