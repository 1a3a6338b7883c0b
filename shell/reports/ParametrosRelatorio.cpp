/*
 * Tests the texts of the parameter forms for missing input and names the box to focus, without
 * touching a widget. Dates are checked only for being blank, not for being valid.
 */
#include "shell/reports/ParametrosRelatorio.h"

namespace {
// A date edit with nothing typed still shows its mask.
bool dataVazia(const QString &data) {
    // "__/__/____" is reduced to nothing and counts as empty, while "01/__/____" leaves "01" and
    // passes as filled.
    QString resto = data;
    resto.remove(u'/').remove(u'_');
    return resto.trimmed().isEmpty();
}
} // namespace

VerificacaoParametros VerificaParametrosRelatorio(const QString &entidade, const QString &dtIni,
                                                  const QString &dtFim) {
    if (entidade.trimmed().isEmpty())
        return {QStringLiteral("Entidade Obrigatória !"), CampoParametro::Entidade};
    if (dataVazia(dtIni) || dataVazia(dtFim))
        return {QStringLiteral("Período Obrigatório !"), CampoParametro::DataInicial};
    return {};
}

bool FaixaInformada(const QString &inicio, const QString &fim) {
    return !inicio.trimmed().isEmpty() && !fim.trimmed().isEmpty();
}
