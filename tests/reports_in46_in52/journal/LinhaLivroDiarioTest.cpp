#include "reports_in46_in52/journal/LinhaLivroDiario.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Currency.h"
#include "platform/sys/TextCodec.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One line of the court's journal book in texts, field by field as the court describes it: the
// reference the forming from the row's bytes is held to. The debit or the credit total of one
// account line of a journal entry, as the group query returns it; the texts as stored (null read
// as empty).
struct LinhaDiario {
    QString UnidadeOrc; // the unit's court code, the treasury's for a line without one
    int NumControle = 0;
    QString BALCO;
    QDate DATAE;
    vesko::Currency Valor;
    QString TipoLancamento; // "D" or "C"
    QString tipoArquivo;    // the court's event code, "21" when the line has none
    QString NREMPENHO;
    QString FORN_IDENT;
    QString CDCATEC;
    QString CODRE;
    QString BANCO;
    QString AGENCIA;
    QString DVAGENCIA;
    QString CONTA_XML;
    QString DVCONTA_XML;
    QString NDOC;
    QString Historico;
};

bool vazio(const QString &s) {
    return s.trimmed().isEmpty();
}

QString semQuebras(QString s) {
    return s.remove(QStringLiteral("\r\n"));
}

// The cash accounts (caixa) carry no bank, agency or account for the court.
bool contaCaixa(const QString &balco) {
    return balco.startsWith(QLatin1String("1111101"));
}

// The sixteen fields of the line, in the court's order (see FormaLinhaDiario).
QStringList CamposDaLinha(const LinhaDiario &l) {
    const bool caixa = contaCaixa(l.BALCO);
    QString banco = QStringLiteral("0");
    QString agencia, conta;
    if (!caixa) {
        if (!vazio(l.BANCO))
            banco = l.BANCO;
        if (!vazio(l.AGENCIA))
            agencia = l.AGENCIA + u'-' + l.DVAGENCIA;
        if (!vazio(l.CONTA_XML))
            conta = l.CONTA_XML + u'-' + l.DVCONTA_XML;
    }
    QString receita;
    if (!vazio(l.CODRE) && !l.CODRE.startsWith(QLatin1String("9999")))
        receita = CorteCodigo(l.CODRE, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
    // The creditor's document as its digits, as the advances file (CAM06) writes it: a document stored
    // with its punctuation ("529.982.247-25") and the same one stored bare are one creditor.
    const QString credor =
        !vazio(l.FORN_IDENT) && DocumentoValido(l.FORN_IDENT) ? SomenteNumeros(l.FORN_IDENT) : QString();

    return {l.UnidadeOrc,
            QString::number(l.NumControle),
            CorteCodigo(l.BALCO, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}}),
            in52::CampoData(l.DATAE),
            in52::CampoValorCalculado(l.Valor),
            l.TipoLancamento,
            l.tipoArquivo,
            vazio(l.NREMPENHO) ? QString() : l.NREMPENHO,
            credor,
            l.CDCATEC,
            receita,
            banco,
            agencia,
            conta,
            semQuebras(l.NDOC),
            semQuebras(l.Historico)};
}

// The record the journal book writes for a line: its sixteen fields in a file of the code page 1252.
QByteArray pelosCampos(const LinhaDiario &l) {
    in52::ArquivoIN52 arquivo(in52::CodePage::Ansi);
    arquivo.Registro(CamposDaLinha(l));
    return arquivo.bytes();
}

// The same line formed from its columns' bytes, as the reader hands them over.
QByteArray pelosBytes(FormaLinhaDiario &forma, const LinhaDiario &l) {
    const auto b = [](const QString &s) { return vesko::text::toWin1252(s); };
    const QByteArray unidade = b(l.UnidadeOrc), balco = b(l.BALCO), tipo = b(l.tipoArquivo), empenho = b(l.NREMPENHO),
                     credor = b(l.FORN_IDENT), natureza = b(l.CDCATEC), receita = b(l.CODRE), banco = b(l.BANCO),
                     agencia = b(l.AGENCIA), dvAgencia = b(l.DVAGENCIA), conta = b(l.CONTA_XML),
                     dvConta = b(l.DVCONTA_XML), documento = b(l.NDOC), historico = b(l.Historico);
    LinhaDiarioBytes x;
    x.UnidadeOrc = unidade;
    x.NumControle = l.NumControle;
    x.BALCO = balco;
    x.DATAE = l.DATAE;
    x.Valor = l.Valor;
    x.TipoLancamento = l.TipoLancamento == QLatin1String("C") ? 'C' : 'D';
    x.tipoArquivo = tipo;
    x.NREMPENHO = empenho;
    x.FORN_IDENT = credor;
    x.CDCATEC = natureza;
    x.CODRE = receita;
    x.BANCO = banco;
    x.AGENCIA = agencia;
    x.DVAGENCIA = dvAgencia;
    x.CONTA_XML = conta;
    x.DVCONTA_XML = dvConta;
    x.NDOC = documento;
    x.Historico = historico;
    QByteArray out("antes|"); // a line goes at the end of what the file already holds
    forma.Acrescenta(out, x);
    return out.sliced(6);
}

LinhaDiario linhaComum() {
    LinhaDiario l;
    l.UnidadeOrc = QStringLiteral("101");
    l.NumControle = 17;
    l.BALCO = QStringLiteral("111110201");
    l.DATAE = QDate(2025, 3, 9);
    l.Valor = vesko::Currency::fromScaled(1002550, 4);
    l.TipoLancamento = QStringLiteral("D");
    l.tipoArquivo = QStringLiteral("13");
    l.NREMPENHO = QStringLiteral("NE0000042");
    l.FORN_IDENT = QStringLiteral("529.982.247-25");
    l.CDCATEC = QStringLiteral("33903000");
    l.CODRE = QStringLiteral("17115111");
    l.BANCO = QStringLiteral("001");
    l.AGENCIA = QStringLiteral("1234");
    l.DVAGENCIA = QStringLiteral("5");
    l.CONTA_XML = QStringLiteral("99887");
    l.DVCONTA_XML = QStringLiteral("1");
    l.NDOC = QStringLiteral("DOC 1");
    l.Historico = QStringLiteral("PAGAMENTO DE FORNECEDOR");
    return l;
}

} // namespace

// The line formed from the columns' bytes is the record the sixteen fields give, on the values that
// steer a field (blank, placeholders, cash accounts, invalid documents, short codes) and on the bytes
// the cleaning or the code page treat apart (separators, line breaks, trailing blanks, the no-break
// space, the positions Windows-1252 leaves undefined).
TEST(LinhaLivroDiario, TheLineFormedFromTheColumnsBytesIsTheRecordOfItsSixteenFields) {
    struct Caso {
        const char *nome;
        std::function<void(LinhaDiario &)> muda;
    };
    const QString nbsp(QChar(0x00A0));
    const Caso casos[] = {
        {"an ordinary line", [](LinhaDiario &) {}},
        {"a credit line of another year's date", [](LinhaDiario &l) { l.TipoLancamento = QStringLiteral("C"); l.DATAE = QDate(1999, 12, 31); }},
        {"no date", [](LinhaDiario &l) { l.DATAE = QDate(); }},
        {"a negative amount with four decimals", [](LinhaDiario &l) { l.Valor = vesko::Currency::fromScaled(-123456789, 4); }},
        {"a cash account keeps no bank", [](LinhaDiario &l) { l.BALCO = QStringLiteral("11111010100"); }},
        {"a short account and revenue", [](LinhaDiario &l) { l.BALCO = QStringLiteral("1112"); l.CODRE = QStringLiteral("17"); }},
        {"the revenue placeholder", [](LinhaDiario &l) { l.CODRE = QStringLiteral("99990000"); }},
        {"blank bank, agency and account", [&](LinhaDiario &l) { l.BANCO = QStringLiteral("  "); l.AGENCIA = nbsp; l.CONTA_XML = QStringLiteral("\t"); }},
        {"blank commitment and creditor", [&](LinhaDiario &l) { l.NREMPENHO = QStringLiteral(" ") + nbsp; l.FORN_IDENT = QStringLiteral("  "); }},
        {"an invalid document", [](LinhaDiario &l) { l.FORN_IDENT = QStringLiteral("12345678900"); }},
        {"a valid CNPJ with punctuation", [](LinhaDiario &l) { l.FORN_IDENT = QStringLiteral("11.222.333/0001-81"); }},
        {"trailing blanks kept", [](LinhaDiario &l) { l.UnidadeOrc = QStringLiteral("101  "); l.CDCATEC = QStringLiteral("3390 "); l.AGENCIA = QStringLiteral("12 "); }},
        {"separators and line breaks in every text",
         [](LinhaDiario &l) {
             l.UnidadeOrc = QStringLiteral("1|0\r\n1");
             l.BALCO = QStringLiteral("11111\r\n01");
             l.tipoArquivo = QStringLiteral("1\r");
             l.CDCATEC = QStringLiteral("a\n\rb");
             l.AGENCIA = QStringLiteral("12\r");
             l.DVAGENCIA = QStringLiteral("\n5");
             l.NDOC = QStringLiteral("A\r\r\n\nB|\r\nC\n");
             l.Historico = QStringLiteral("\r\nLINHA 1\r\nLINHA 2\r\r\n");
         }},
        {"accents, the euro and the undefined positions",
         [](LinhaDiario &l) {
             l.Historico = QStringLiteral("AÇÃO €") + QChar(0x81) + QChar(0x9D) + QChar(0x00FF);
             l.NDOC = QString(QChar(0x8D)) + QStringLiteral("Ñ");
         }},
        {"every text empty",
         [](LinhaDiario &l) {
             l = LinhaDiario();
             l.TipoLancamento = QStringLiteral("D");
         }},
    };
    FormaLinhaDiario forma; // one former for every case: a creditor checked once stays right
    for (int volta = 0; volta < 2; ++volta) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            LinhaDiario l = linhaComum();
            c.muda(l);
            EXPECT_EQ(pelosBytes(forma, l), pelosCampos(l));
        }
    }
}

// A seeded walk over lines made of the bytes that matter to the forming, each compared with its
// sixteen fields.
TEST(LinhaLivroDiario, SeededLinesOfHostileBytesFormAsTheirSixteenFields) {
    std::mt19937 rng(20251217);
    const char16_t alfabeto[] = {u'1', u'0', u'9', u'5', u' ', u'|', u'\r', u'\n', u'\t', u'-', u'.', u'/',
                                 0x00A0, 0x0081, 0x20AC, 0x00C7, u'A'};
    auto texto = [&](int maximo) {
        QString s;
        const int n = int(rng() % unsigned(maximo + 1));
        for (int i = 0; i < n; ++i)
            s += QChar(alfabeto[rng() % std::size(alfabeto)]);
        return s;
    };
    const QString documentos[] = {QStringLiteral("52998224725"), QStringLiteral("529.982.247-25"),
                                  QStringLiteral("11222333000181"), QStringLiteral("12345678900")};
    FormaLinhaDiario forma;
    for (int i = 0; i < 3000; ++i) {
        LinhaDiario l;
        l.UnidadeOrc = texto(4);
        l.NumControle = int(rng() % 100000) - 10;
        l.BALCO = (rng() % 4 == 0 ? QStringLiteral("1111101") : QString()) + texto(10);
        l.DATAE = rng() % 8 == 0 ? QDate() : QDate(2025, 1, 1).addDays(rng() % 365);
        l.Valor = vesko::Currency::fromScaled(qint64(rng() % 2000000) - 1000000, 4);
        l.TipoLancamento = rng() % 2 ? QStringLiteral("D") : QStringLiteral("C");
        l.tipoArquivo = texto(3);
        l.NREMPENHO = texto(3);
        l.FORN_IDENT = rng() % 3 == 0 ? texto(3) : documentos[rng() % std::size(documentos)];
        l.CDCATEC = texto(4);
        l.CODRE = (rng() % 4 == 0 ? QStringLiteral("9999") : QString()) + texto(9);
        l.BANCO = texto(3);
        l.AGENCIA = texto(3);
        l.DVAGENCIA = texto(2);
        l.CONTA_XML = texto(3);
        l.DVCONTA_XML = texto(2);
        l.NDOC = texto(6);
        l.Historico = texto(8);
        const QByteArray esperado = pelosCampos(l);
        ASSERT_EQ(pelosBytes(forma, l), esperado) << "line " << i << ": " << esperado.toStdString();
    }
}
