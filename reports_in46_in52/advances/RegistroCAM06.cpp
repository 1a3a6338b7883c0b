/*
 * Turns one cash advance into the text fields of its statement line, and supplies the line used
 * when there are no advances and the closing message with the total.
 */
#include "reports_in46_in52/advances/RegistroCAM06.h"

#include "core/modules/funcoes.h"
#include "platform/report/DisplayFormat.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

QString SituacaoCAM06(const Adiantamento &a) {
    if (!a.PRESTACAO.isValid())
        return QStringLiteral("Em Analise");
    // Rounding both sides first keeps fractions of a cent from deciding: 100.00 against 99.9999
    // returned is "Reprovada", while 100.00 against 99.99 is "Aprovada".
    if (a.VALOR.rounded(2) == a.DEVOLVIDO.rounded(2))
        return QStringLiteral("Reprovada");
    return QStringLiteral("Aprovada");
}

QStringList CamposCAM06(const Adiantamento &a) {
    return {in52::CampoTexto(a.NUMERO),
            SomenteNumeros(a.CPF),
            in52::CampoNormalizado(a.FINALIDADE),
            in52::CampoData(a.DATA),
            in52::CampoValorDigitado(QVariant::fromValue(a.VALOR.toDouble())),
            in52::CampoData(a.PRESTACAO),
            QString::number(a.PRAZO),
            SituacaoCAM06(a)};
}

QString PlaceholderCAM06() {
    return QStringLiteral("0|00000000000|0|02/01/2020|0,00|0|02/01/2020|0");
}

QString MensagemTotalCAM06(vesko::Currency total) {
    return QStringLiteral("Arquivos Gerados Com Sucesso!\rTotal gerado consolidado: ") +
           vesko::report::formatNumber(u"###,###,##0.00", total);
}
