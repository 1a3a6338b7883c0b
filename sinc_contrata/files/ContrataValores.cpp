/*
 * Turns the raw column texts of a row into the forms the court's files carry. The functions share
 * no state and depend on their arguments alone, so they may be called in any order. Each trims its
 * source first or last, because stored texts may carry blanks around them. An unknown code falls
 * to a default branch and is not reported, so a caller that must name bad input has to check it
 * itself.
 */
#include "sinc_contrata/files/ContrataValores.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"

namespace ContrataValores {

QString objeto(const QString &texto) {
    // Trimmed last, so a text of nothing but blanks counts as empty and gets the fixed wording.
    const QString limpo = RetiraAcentos(NormalizaTexto(RetiraQuebraLinha(texto))).trimmed();
    return limpo.isEmpty() ? QStringLiteral("NAO INFORMADO") : limpo;
}

QString pncp(const QString &cgc, const QString &sequencial, const QString &ano, const QString &marca,
             bool mantemCompleto) {
    // A CNPJ 12.345.678/0001-90 with mark "-1-", sequence 45 and year 2024 gives
    // "12345678000190-1-000045/2024". With `mantemCompleto` false the number is built even from a
    // long sequence.
    if (mantemCompleto && sequencial.trimmed().size() >= 10)
        return sequencial.trimmed();
    return SomenteNumeros(cgc) + marca + SincFormato::codigo(sequencial, 6) + QLatin1Char('/') +
           SincFormato::codigo(ano, 4);
}

bool isento(const QString &tipo) {
    const QString t = tipo.trimmed();
    return t == u"DP" || t == u"IN" || t == u"CR" || t == u"AA";
}

std::optional<qint64> numeroAntesDaBarra(const QString &texto) {
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    const QString parte = (barra < 0 ? texto : texto.left(barra)).trimmed();
    bool ok = false;
    const qint64 n = parte.toLongLong(&ok);
    // toLongLong accepts a sign, so "+3/24" and "-3/24" are refused here. An empty part ("/24") or
    // one too large for 64 bits already fails the conversion.
    if (!ok || parte.startsWith(QLatin1Char('+')) || parte.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return n;
}

} // namespace ContrataValores

namespace ContrataValores {

int tipoTermoContrato(const QString &tipoTce) {
    bool ok = false;
    // Read as a number, so "2" and "02" both give 11. Blank or non-numeric text converts to 0 and
    // takes the default, 1.
    switch (tipoTce.trimmed().toInt(&ok)) {
    case 1:
        return 10;
    case 2:
    case 3:
        return 11;
    case 4:
    case 5:
        return 8;
    case 10:
        return 7;
    case 12:
        return 5;
    case 13:
        return 9;
    default:
        return 1;
    }
}

bool alteraValorContrato(const QString &tipoTce) {
    bool ok = false;
    const int t = tipoTce.trimmed().toInt(&ok);
    // These are the kinds tipoTermoContrato turns into 11, 8, 7 and 9; 1 and 12 have a term kind
    // of their own but leave the value alone.
    return ok && (t == 2 || t == 3 || t == 4 || t == 5 || t == 10 || t == 13);
}

int tipoTermoConvenio(const QString &tipoAditivo, vesko::Currency valor) {
    const QString t = tipoAditivo.trimmed();
    const bool comValor = valor != vesko::Currency();
    // Compared as text with its zero: "01" with a value gives 7, while "01" with a zero value, or
    // "1", falls through to 13.
    if ((t == u"01" || t == u"02") && comValor)
        return 7;
    if (t == u"03")
        return comValor ? 9 : 5;
    if (t == u"05")
        return 10;
    return 13;
}

QString coordenada(const QString &texto) {
    QString t = texto.trimmed();
    // Only decimals are stripped: without this test "100" would shrink to "1". "10.000" loses its
    // zeros up to the point, then the point, and gives "10".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

} // namespace ContrataValores
