/*
 * Prints a covering letter whose wording is almost wholly fixed in code. The constructor installs
 * a layout with empty or provisional labels; Imprimir checks the typed date, fills those labels by
 * name and hands over to the inherited Imprime. The component names are the link between the two
 * steps, so one renamed in the layout must be renamed in Imprimir as well.
 */
#include "reports_in09/monthly/TDM_Anexo_I.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/report/DisplayFormat.h"

using namespace vesko::report;

namespace {

const QString kFecho = QStringLiteral(
    "          Aproveitamos o ensejo, para reiterar V.Exa., protestos de estima e elevada consideração.");

// "Presidente" in ppLabel2 and the bare prefix in Tit2 are starting texts that Imprimir
// overwrites; ppLabel1, ppLabel3 and ppLabel4 are not touched there.
ReportLayout layoutOficio() {
    ReportLayout l;
    l.name = QStringLiteral("MANX01_MA");
    l.page.paper = Paper::Letter;
    l.page.marginLeft = l.page.marginRight = 25;
    l.page.marginTop = l.page.marginBottom = 20;
    const double w = l.page.printableWidth();
    l.detail.height = 120;
    l.detail.add(label(QStringLiteral("cli"), {0, 0, w, 7}, QString(), font(13, true), Align::Center))
        .keepWhole = true;
    l.detail.add(label(QStringLiteral("Tit2"), {0, 20, w, 6}, QStringLiteral("Ofício Nº "), font(11, true)));
    l.detail.add(label(QStringLiteral("ppLabel5"), {0, 32, w, 6}, QString(), font(11), Align::Right));
    Component &corpo = l.detail.add(memo(QStringLiteral("ppMemo2"), {0, 50, w, 30}, QString(), font(11), Align::Justify));
    corpo.wordWrap = corpo.stretch = true;
    Component &fecho = l.detail.add(memo(QStringLiteral("ppMemo1"), {0, 85, w, 15}, kFecho, font(11), Align::Justify));
    fecho.wordWrap = fecho.stretch = true;
    // The body stretches with its text, so the closing is placed relative to it; left fixed at 85,
    // it could be overrun by a body that outgrows its height of 30.
    fecho.shiftRelativeTo = QStringLiteral("ppMemo2");

    l.pageFooter.height = 32;
    l.pageFooter.add(label(QStringLiteral("ppLabel1"), {0, 0, w, 6}, QStringLiteral("Exmo. Sr."), font(11)));
    l.pageFooter.add(label(QStringLiteral("ppLabel2"), {0, 6, w, 6}, QStringLiteral("Presidente"), font(11, true)));
    l.pageFooter.add(label(QStringLiteral("ppLabel3"), {0, 12, w, 6},
                           QStringLiteral("MD. CONSELHEIRO PRESIDENTE DO TRIBUNAL DE ZADIVA DO ESTADO"), font(11)));
    l.pageFooter.add(label(QStringLiteral("ppLabel4"), {0, 18, w, 6}, QStringLiteral("São Luíz - MA"), font(11)));
    return l;
}

} // namespace

TDM_Anexo_I::TDM_Anexo_I()
    : TDmRelatorioIN09({QStringLiteral("MANX01_MA.RTM"), QStringLiteral("VESKO_ANX01_"), QStringLiteral("ANX1"),
                        QStringLiteral("VID-UZ Anx1 Mensal - Oficio de Encaminhamento")}) {
    relatorio.layout = layoutOficio();
}

// The pattern wants a two-digit day and month and a four-digit year: "05/03/2024" is 5 March 2024,
// while "31/02/2024" gives an invalid date.
QDate TDM_Anexo_I::LeData(const QString &texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString TDM_Anexo_I::Corpo(const QString &Mes, const QString &ano) {
    return QStringLiteral("          Estamos encaminhando A V.Exa., os Balancetes Mensais acompanhados da "
                          "Documentação comprobatória de receita e despesa, relativo ao mês de ") +
           NomeDoMes(Mes, 15) + QStringLiteral(" de ") + ano + QStringLiteral(", para exame e parecer técnico.");
}

bool TDM_Anexo_I::Imprimir(const QString &NumOficio, const QString &DAta, const QString &Nome,
                           const QString &Mes) {
    // Checked before any label is set, so a refused call leaves the layout as it was. Mes is a
    // separate input and is not compared with the month of this date.
    const QDate data = LeData(DAta);
    if (!data.isValid()) {
        Mensagem(QStringLiteral("Data inválida!"), DialogType::Warning);
        return false;
    }
    Cabecalho(NomeEmpresa);
    DefineTexto(QStringLiteral("ppLabel5"), CampoCliente(QStringLiteral("CID")) + QStringLiteral(", ") + longDateText(data));
    DefineTexto(QStringLiteral("ppLabel2"), Nome);
    DefineTexto(QStringLiteral("ppMemo2"), Corpo(Mes, AnoExercicio));
    DefineTexto(QStringLiteral("Tit2"), QStringLiteral("Ofício Nº ") + NumOficio);
    Imprime(Mes);
    return true;
}
