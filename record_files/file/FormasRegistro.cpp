#include "record_files/file/FormasRegistro.h"

#include "core/modules/funcoes.h"
#include "platform/sys/TextCodec.h"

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

// Data()'s characters in texto (room for 19); answers how many, -1 for a year outside four digits.
int escreveData(char16_t *texto, QDate data, QTime hora) {
    int ano = 0, mes = 0, d = 0;
    data.getDate(&ano, &mes, &d);
    if (ano < 1 || ano > 9999)
        return -1;
    QChar *p = reinterpret_cast<QChar *>(texto);
    doisDigitos(p, d);
    *p++ = u'/';
    doisDigitos(p, mes);
    *p++ = u'/';
    doisDigitos(p, ano / 100);
    doisDigitos(p, ano % 100);
    if (hora.isValid() && hora != QTime(0, 0)) {
        *p++ = u' ';
        doisDigitos(p, hora.hour());
        *p++ = u':';
        doisDigitos(p, hora.minute());
        *p++ = u':';
        doisDigitos(p, hora.second());
    }
    return int(p - reinterpret_cast<QChar *>(texto));
}

void acrescentaData(QString &destino, QDate data, QTime hora) {
    char16_t texto[20];
    const int n = escreveData(texto, data, hora);
    if (n >= 0)
        destino.append(reinterpret_cast<const QChar *>(texto), n);
    else
        destino += Data(QDateTime(data, hora, Qt::UTC));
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

void AcrescentaValor(QString &destino, vesko::Currency valor) {
    AcrescentaValorExato(destino, valor, 2);
}

void AcrescentaData(QString &destino, const QDateTime &valor) {
    if (valor.isValid())
        acrescentaData(destino, valor.date(), valor.time());
}

void AcrescentaData(QString &destino, QDate valor) {
    if (valor.isValid())
        acrescentaData(destino, valor, QTime(0, 0));
}

void AcrescentaInteiro(QString &destino, qint64 valor) {
    vesko::text::appendDecimal(destino, valor);
}

namespace {

// An identifier is formed in one buffer and made a text once: a run forms several on each of its
// hundreds of thousands of rows, and joining texts made apart costs an allocation per part.
class Identificador {
public:
    explicit Identificador(QStringView prefixo) { acrescenta(prefixo); }
    Identificador &yy(QDate data) { return numero(data.isValid() ? data.year() % 100 : 0, 2); }
    // Numero(): left-padded to the width, a longer one keeps its last digits of that width.
    Identificador &numero(qint64 valor, int largura) {
        if (valor < 0 || largura > 20 || largura < 0) {
            acrescenta(Numero(valor, largura));
            return *this;
        }
        auto resto = quint64(valor);
        for (int i = largura - 1; i >= 0; --i) {
            m_texto[m_tamanho + i] = char16_t(u'0' + resto % 10);
            resto /= 10;
        }
        m_tamanho += largura;
        return *this;
    }
    // QString::number(): every digit, the minus sign when negative.
    Identificador &inteiro(qint64 valor) {
        char16_t reverso[20];
        int r = vesko::text::digitsReversed(valor, reverso);
        if (valor < 0)
            m_texto[m_tamanho++] = u'-';
        while (r > 0)
            m_texto[m_tamanho++] = reverso[--r];
        return *this;
    }
    QString texto() const { return QString(reinterpret_cast<const QChar *>(m_texto), m_tamanho); }

private:
    void acrescenta(QStringView parte) {
        for (QChar c : parte)
            m_texto[m_tamanho++] = c.unicode();
    }
    char16_t m_texto[96];
    int m_tamanho = 0;
};

} // namespace

QString Numero(qint64 numero, int largura) {
    if (numero >= 0 && largura >= 0 && largura <= 20)
        return Identificador(u"").numero(numero, largura).texto();
    const QString texto = CompletaZeros(QString::number(numero), largura);
    return texto.right(largura);
}

QString IdEmpenho(QDate data, qint64 numero) {
    return Identificador(u"NE").yy(data).numero(numero, 8).texto();
}

QString IdEmpenhoIncorporado(QDate data, qint64 numero, qint64 ficha) {
    return Identificador(u"EMPINC").yy(data).numero(numero, 8).inteiro(ficha).texto();
}

QString IdLiquidacao(QDate data, qint64 pkemp, qint64 numero) {
    return Identificador(u"LQ").yy(data).numero(pkemp, 5).numero(numero, 3).texto();
}

QString IdPagamento(QDate data, qint64 sequencia) {
    return Identificador(u"PAG").yy(data).numero(sequencia, 8).texto();
}

QString IdPagamentoExtra(QDate data, qint64 sequencia, qint64 segundo) {
    return Identificador(u"PAGEXT").yy(data).numero(sequencia, 6).numero(segundo, 6).texto();
}

QString IdConsignacao(QDate data, qint64 numero) {
    return Identificador(u"CONS").yy(data).numero(numero, 8).texto();
}

QString IdArrecadacao(QDate data, qint64 numero) {
    return Identificador(u"ARREC").yy(data).numero(numero, 8).texto();
}

QString IdTransferencia(QDate data, int tipo, qint64 numero) {
    return Identificador(u"TRANSF").yy(data).inteiro(tipo).numero(numero, 7).texto();
}

QString LiquidacaoAntiga(const QString &liquidacao) {
    if (liquidacao.isEmpty())
        return liquidacao;
    return liquidacao.left(9) + QLatin1Char('0') + liquidacao.mid(9, 3);
}

} // namespace registros
