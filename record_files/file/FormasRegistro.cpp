#include "record_files/file/FormasRegistro.h"

#include "core/modules/funcoes.h"

namespace registros {

QString ValorComoTexto(vesko::Currency valor) {
    return FormataValorExato(valor, 0);
}

QString Valor(vesko::Currency valor) {
    return FormataValorExato(valor, 2);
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
    return ano < 1 || ano > 9999 ? data.toString(QStringLiteral("dd/MM/yyyy")) : FormataData(data);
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
