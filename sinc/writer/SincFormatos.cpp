#include "sinc/writer/SincFormatos.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincHelpers.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace SincFormato {

QString codigo(const QString &valor, int n) {
    // A code the suite lacks is no code of zeros: the element goes empty and its record is named.
    if (valor.trimmed().isEmpty())
        return {};
    return FormataCodigo(valor.trimmed(), n);
}

QString completa(const QString &valor, int n) {
    const QString t = valor.trimmed();
    return t.isEmpty() ? QString() : CompletaZeros(t, n);
}

QString comExercicio(const QString &numero, int n, const QString &exercicio) {
    const QString t = completa(numero, n);
    return t.isEmpty() ? QString() : t + exercicio;
}

QString codigoDePartes(std::initializer_list<QString> partes) {
    QString out;
    for (const QString &p : partes) {
        const QString t = p.trimmed();
        if (t.isEmpty() || t.contains(u' '))
            return {};
        out += t;
    }
    return out;
}

QString comoGuardado(const QString &valor) {
    return valor.trimmed().isEmpty() ? QString() : valor;
}

QString texto(const QString &valor, int n) {
    return RetiraQuebraLinha(NormalizaTexto(valor)).left(n);
}

QString valor(vesko::Currency v) {
    // An amount is on nearly every record of every file, eight on each line of the trial balance:
    // formed in one buffer, rounded half away from zero like every amount of the court's files.
    const std::int64_t unidades = v.rounded(2).raw();
    const bool negativo = unidades < 0;
    std::uint64_t centavos =
        (negativo ? std::uint64_t(-(unidades + 1)) + 1 : std::uint64_t(unidades)) / std::uint64_t(100);
    char16_t reverso[24];
    int n = 0;
    reverso[n++] = char16_t(u'0' + centavos % 10);
    centavos /= 10;
    reverso[n++] = char16_t(u'0' + centavos % 10);
    centavos /= 10;
    reverso[n++] = u'.';
    do {
        reverso[n++] = char16_t(u'0' + centavos % 10);
        centavos /= 10;
    } while (centavos != 0);
    if (negativo)
        reverso[n++] = u'-';
    QString texto(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(texto.data());
    for (int i = 0; i < n; ++i)
        o[i] = reverso[n - 1 - i];
    return texto;
}

QString valorAbsoluto(vesko::Currency v) {
    return valor(v.abs());
}

QString digitosDaData(const QDate &d, QStringView separador) {
    const int ano = d.year(), mes = d.month(), dia = d.day();
    // A date of a fiscal year has a year of four digits; any other goes the calendar's way.
    if (ano < 1000 || ano > 9999)
        return d.toString(QStringLiteral("yyyy%1MM%1dd").arg(separador));
    QString out(8 + 2 * separador.size(), Qt::Uninitialized);
    QChar *o = out.data();
    const auto dois = [&o](int v) {
        *o++ = QChar(u'0' + v / 10);
        *o++ = QChar(u'0' + v % 10);
    };
    dois(ano / 100);
    dois(ano % 100);
    for (const QChar c : separador)
        *o++ = c;
    dois(mes);
    for (const QChar c : separador)
        *o++ = c;
    dois(dia);
    return out;
}

QString parcela(const QString &numsub, const QString &parcelas) {
    const QString n = ZerosEsquerda(2, numsub), t = ZerosEsquerda(2, parcelas);
    if (n.isEmpty() || t.isEmpty())
        return {};
    return n + u'/' + t;
}

QString data(const QDate &d) {
    // A date the suite lacks is no day zero of the date type: the element goes empty and its record
    // is named. A date is on nearly every record: its digits formed directly, not through a pattern.
    if (!d.isValid())
        return {};
    return digitosDaData(d, u"-");
}

QString credor(const QString &insmf, const QString &codtip) {
    if (insmf.trimmed().isEmpty())
        return {};
    return FormataCodigo(RetiraAcentos(NormalizaTexto(insmf)), codtip.trimmed() == u"01" ? 14 : 11);
}

QString tipoNota(const QString &DOC, const QString &TIPODOC, const QString &TIPO_PB, bool doisDigitos) {
    QString codigo;
    if (DOC.trimmed().compare(QLatin1String("RECIBO"), Qt::CaseInsensitive) == 0) {
        static const QStringList recibos{QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("19"),
                                         QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("24"),
                                         QStringLiteral("30"), QStringLiteral("43")};
        codigo = recibos.contains(TIPODOC.trimmed()) ? QStringLiteral("10") : QStringLiteral("09");
    } else {
        const QString p = TIPO_PB.left(2);
        if (p == u"00" || p == u"01" || p == u"02")
            codigo = p;
        else if (p == u"06")
            codigo = QStringLiteral("04");
        else if (p == u"07")
            codigo = QStringLiteral("05");
        else if (p == u"08")
            codigo = QStringLiteral("06");
        else if (p == u"13")
            codigo = QStringLiteral("07");
        else if (p == u"15")
            codigo = QStringLiteral("08");
        else if (p == u"16" || p == u"17")
            codigo = QStringLiteral("10");
        else
            codigo = QStringLiteral("00");
    }
    return doisDigitos || codigo == u"10" ? codigo : codigo.mid(1);
}

} // namespace SincFormato
