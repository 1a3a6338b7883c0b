/*
 * Pads codes, works out calendar ends, counts lines, joins paths and turns byte counts and
 * commitment codes into the texts and digits the SINC writers use. The functions share no state
 * and need no order of calls. File sizes flow one way: the path gives a byte count, TextoTamanho
 * turns it into hundredths of a Kb, and sizeNumber writes those in the style asked for. Bad
 * months, years and unreadable files throw instead of returning a substitute value.
 */
#include "sinc/writer/SincHelpers.h"

#include "platform/sys/FileErrors.h"

#include "platform/sys/Errors.h"

#include <QDate>
#include <QFile>

#include <cerrno>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

QString TrocaVirgulaPorPonto(const QString &texto) {
    QString s = texto;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

// Trims first, then pads or cuts to exactly `largura`, keeping the leftmost characters: for width
// 2, "3" gives "03" and "123" gives "12". Blank input stays empty, which SincFormato::parcela
// relies on to detect a missing part.
QString ZerosEsquerda(int largura, const QString &bruto) {
    const QString texto = bruto.trimmed();
    if (largura <= 0 || texto.isEmpty())
        return {};
    if (texto.size() >= largura)
        return texto.left(largura);
    return QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

// Steps from the first of the month to the next month's first and back one day, so leap years and
// December need no case of their own.
int UltimoDiaMes(int mes, int ano) {
    if (mes < 1 || mes > 12)
        throw vesko::ConversionError(QStringLiteral("Mês inválido: %1").arg(mes));
    const QDate first(ano, mes, 1);
    if (!first.isValid())
        throw vesko::ConversionError(QStringLiteral("Ano inválido: %1").arg(ano));
    return first.addMonths(1).addDays(-1).day();
}

int ContaLinhasArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw vesko::Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                               .arg(caminho, vesko::files::reason(vesko::files::systemErrorOf(f, errno))));
    // Every LF and every CR ends a line, but a CR LF pair only once.
    qint64 lines = 0;
    bool pendingCr = false; // the previous chunk ended with a CR
    // Starting as a line end makes an empty file count 0.
    char last = '\n';       // an empty file has no last line
    QByteArray chunk;
    while (true) {
        chunk = f.read(1 << 16);
        if (chunk.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                throw vesko::Error(
                    QStringLiteral("Erro de leitura no arquivo \"%1\": %2").arg(caminho, f.errorString()));
            break;
        }
        const char *b = chunk.constData();
        const char *e = b + chunk.size();
        lines += std::count(b, e, '\n');
        // A CR LF pair split between chunks was counted twice, as a final CR and as this LF. "a\r"
        // then "\nb" gives 1, then 1 + 1 - 1, and the unterminated "b" makes 2.
        if (pendingCr && *b == '\n')
            --lines;
        for (const char *cr = static_cast<const char *>(std::memchr(b, '\r', size_t(e - b))); cr;
             cr = static_cast<const char *>(std::memchr(cr + 1, '\r', size_t(e - cr - 1)))) {
            if (cr + 1 == e || cr[1] != '\n')
                ++lines; // a lone CR, or one whose LF may start the next chunk (taken back above)
        }
        pendingCr = e[-1] == '\r';
        last = e[-1];
    }
    if (last != '\n' && last != '\r')
        ++lines;
    return int(lines);
}

QString JuntaCaminho(const QString &pasta, const QString &nomeArquivo) {
    if (pasta.isEmpty())
        return nomeArquivo;
    if (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta + nomeArquivo;
    return pasta + QLatin1Char('/') + nomeArquivo;
}

namespace {

// Works from the right so earlier insertions never shift the next position: 1234567 becomes
// "1234.567", then "1.234.567". Expects no minus sign; TextoTamanho clamps negatives to 0.
QString groupThousands(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

QString sizeNumber(qint64 hundredths, SincSizeText estilo) {
    const qint64 whole = hundredths / 100;
    const int cents = int(hundredths % 100);
    if (estilo == SincSizeText::TwoDecimals)
        return groupThousands(whole) + QLatin1Char(',') +
               QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (cents == 0)
        return QString::number(whole);
    QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return QString::number(whole) + QLatin1Char(',') + decimals;
}

} // namespace

// Adding 512, half the divisor, rounds halves up: 128 bytes are 12.5 hundredths and give 13, "0,13
// Kb".
QString TextoTamanho(qint64 bytes, SincSizeText estilo) {
    // Integer arithmetic: n / 1024 has a finite binary fraction, but rounding it through a double
    // format would depend on the platform's tie rule.
    const qint64 hundredths = (qMax<qint64>(bytes, 0) * 100 + 512) / 1024;
    return sizeNumber(hundredths, estilo) + QStringLiteral(" Kb");
}

// A path that is no regular file gives the text of 1 Kb, not an error.
QString TextoTamanhoArquivo(const QString &caminho, SincSizeText estilo) {
    const QFileInfo fi(caminho);
    if (!fi.isFile())
        return sizeNumber(100, estilo) + QStringLiteral(" Kb");
    return TextoTamanho(fi.size(), estilo);
}

// The first match wins, so the order of tests matters: a source in `fontesSaude` with function
// "10" gives "0" even when the element is "51". Only `fonteStn` is trimmed; the other codes must
// match exactly.
QString ClassificaHistoricoEmpenho(const QString &fonteStn, const QString &funcao, const QString &elemento,
                                   const QString &catec, const QString &tpem, const QStringList &fontesSaude) {
    if (fontesSaude.contains(fonteStn.trimmed()))
        return (funcao == u"08" || funcao == u"10") ? QStringLiteral("0") : QStringLiteral("1");
    if (elemento == u"51")
        return QStringLiteral("4");
    if (tpem == u"AD")
        return QStringLiteral("8");
    if (catec == u"3.3.90.30.01")
        return QStringLiteral("5");
    static const QStringList pessoal = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"),
                                        QStringLiteral("05"), QStringLiteral("11"), QStringLiteral("16"),
                                        QStringLiteral("34")};
    if (pessoal.contains(elemento))
        return QStringLiteral("6");
    return QStringLiteral("7");
}

// Maps 2023 to 0 and 2025 to 2; any other year throws, so no caller receives an index outside that
// range.
int IndiceAnoSinc(int ano) {
    if (ano < 2023 || ano > 2025)
        throw vesko::Error(QStringLiteral("Ano sem leiaute SINC: %1").arg(ano));
    return ano - 2023;
}
