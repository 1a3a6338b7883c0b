#include "record_files/file/FormasRegistro.h"

#include "core/modules/funcoes.h"

#include <cstdint>

namespace registros {

namespace {

// A value with a comma, the digits that matter of its four exact decimals and at least minimo of
// them: formed at once, as every line carries values.
QString valorComVirgula(vesko::Currency valor, int minimo) {
    const std::int64_t unidades = valor.raw();
    const bool negativo = unidades < 0;
    const std::uint64_t magnitude = negativo ? std::uint64_t(-(unidades + 1)) + 1 : std::uint64_t(unidades);
    std::uint64_t inteiro = magnitude / std::uint64_t(vesko::Currency::kScale);
    unsigned fracao = unsigned(magnitude % std::uint64_t(vesko::Currency::kScale));
    char16_t digitos[32];
    int n = 0;
    char16_t reverso[24];
    int r = 0;
    do {
        reverso[r++] = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    if (negativo && magnitude != 0)
        digitos[n++] = u'-';
    while (r > 0)
        digitos[n++] = reverso[--r];
    char16_t decimais[4];
    for (int i = 3; i >= 0; --i) {
        decimais[i] = char16_t(u'0' + fracao % 10);
        fracao /= 10;
    }
    int usados = 4;
    while (usados > minimo && decimais[usados - 1] == u'0')
        --usados;
    if (usados > 0) {
        digitos[n++] = u',';
        for (int i = 0; i < usados; ++i)
            digitos[n++] = decimais[i];
    }
    return QString(reinterpret_cast<const QChar *>(digitos), n);
}

} // namespace

QString ValorComoTexto(vesko::Currency valor) {
    return valorComVirgula(valor, 0);
}

QString Valor(vesko::Currency valor) {
    return valorComVirgula(valor, 2);
}

QString SemQuebra(const QString &texto) {
    return RetiraQuebraLinha(texto);
}

QString Historico(const QString &texto) {
    QString out = texto;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return out;
}

QString Aparado(const QString &texto) {
    return texto.trimmed();
}

QString Digitos(const QString &texto) {
    return SomenteNumeros(texto);
}

QString Zeros(const QString &texto, int tamanho) {
    return CompletaZeros(texto, tamanho);
}

QString Inteiro(qint64 valor) {
    return QString::number(valor);
}

namespace {

// Dates and times are formed by hand: a run writes several on each of its hundreds of thousands of
// lines, and the locale's formatter costs more than the rest of the field. Years outside four digits
// (none in the suite's data) keep the formatter's form.
void doisDigitos(QChar *&p, int n) {
    *p++ = QChar(u'0' + n / 10);
    *p++ = QChar(u'0' + n % 10);
}

QString dia(QDate data) {
    const int ano = data.year();
    if (ano < 1000 || ano > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    QString texto(10, Qt::Uninitialized);
    QChar *p = texto.data();
    doisDigitos(p, data.day());
    *p++ = u'/';
    doisDigitos(p, data.month());
    *p++ = u'/';
    doisDigitos(p, ano / 100);
    doisDigitos(p, ano % 100);
    return texto;
}

} // namespace

QString Data(const QDateTime &valor) {
    if (!valor.isValid())
        return {};
    QString texto = dia(valor.date());
    const QTime hora = valor.time();
    if (!hora.isValid() || hora == QTime(0, 0))
        return texto;
    const qsizetype inicio = texto.size();
    texto.resize(inicio + 9);
    QChar *p = texto.data() + inicio;
    *p++ = u' ';
    doisDigitos(p, hora.hour());
    *p++ = u':';
    doisDigitos(p, hora.minute());
    *p++ = u':';
    doisDigitos(p, hora.second());
    return texto;
}

QString Data(QDate valor) {
    return valor.isValid() ? dia(valor) : QString();
}

QString Numero(qint64 numero, int largura) {
    const QString texto = CompletaZeros(QString::number(numero), largura);
    return texto.right(largura);
}

namespace {

QString yy(QDate data) {
    return Numero(data.isValid() ? data.year() % 100 : 0, 2);
}

} // namespace

QString IdEmpenho(QDate data, qint64 numero) {
    return QStringLiteral("NE") + yy(data) + Numero(numero, 8);
}

QString IdEmpenhoIncorporado(QDate data, qint64 numero, qint64 ficha) {
    return QStringLiteral("EMPINC") + yy(data) + Numero(numero, 8) + QString::number(ficha);
}

QString IdLiquidacao(QDate data, qint64 pkemp, qint64 numero) {
    return QStringLiteral("LQ") + yy(data) + Numero(pkemp, 5) + Numero(numero, 3);
}

QString IdPagamento(QDate data, qint64 sequencia) {
    return QStringLiteral("PAG") + yy(data) + Numero(sequencia, 8);
}

QString IdPagamentoExtra(QDate data, qint64 sequencia, qint64 segundo) {
    return QStringLiteral("PAGEXT") + yy(data) + Numero(sequencia, 6) + Numero(segundo, 6);
}

QString IdConsignacao(QDate data, qint64 numero) {
    return QStringLiteral("CONS") + yy(data) + Numero(numero, 8);
}

QString IdArrecadacao(QDate data, qint64 numero) {
    return QStringLiteral("ARREC") + yy(data) + Numero(numero, 8);
}

QString IdTransferencia(QDate data, int tipo, qint64 numero) {
    return QStringLiteral("TRANSF") + yy(data) + QString::number(tipo) + Numero(numero, 7);
}

QString LiquidacaoAntiga(const QString &liquidacao) {
    if (liquidacao.isEmpty())
        return liquidacao;
    return liquidacao.left(9) + QLatin1Char('0') + liquidacao.mid(9, 3);
}

} // namespace registros
