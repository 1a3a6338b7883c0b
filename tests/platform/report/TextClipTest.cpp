// A text longer than its component's box stays inside the box unless the component wraps or
// stretches: free text cut with its mark, a number set smaller, grown or wrapped, never cut; on the
// page model and in the PDF's text.
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportError.h"
#include "support/PdfTools.h"

#include <QTemporaryDir>

#include <limits>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

const QString kNome = QStringLiteral("FORNECEDORA DE MATERIAIS DE CONSTRUÇÃO E SERVIÇOS GERAIS LTDA");

// "Origem extra": the creditor's name in a 40 mm column, the category right after it.
ReportLayout origemExtra() {
    ReportLayout l;
    l.name = QStringLiteral("ORIGEM EXTRA");
    l.pipeline = QStringLiteral("Contas");
    l.page.paper = Paper::A4;
    l.title.height = 40;
    l.title.add(label("credorEsq", {0, 0, 40, 5}, kNome));
    l.title.add(label("categoria", {41, 0, 30, 5}, QStringLiteral("Categoria")));
    l.title.add(label("credorDir", {0, 6, 40, 5}, kNome, {}, Align::Right));
    l.title.add(label("credorCentro", {0, 12, 40, 5}, kNome, {}, Align::Center));
    l.title.add(label("curto", {0, 18, 40, 5}, QStringLiteral("CÂMARA")));
    Component quebra = label("quebra", {80, 0, 40, 20}, kNome);
    quebra.wordWrap = true;
    l.title.add(quebra);
    l.title.add(memo("memo", {125, 0, 40, 20}, kNome));
    Component estica = label("estica", {0, 24, 40, 5}, kNome);
    estica.stretch = true;
    l.title.add(estica);
    return l;
}

// The layout printed over the bank accounts.
ReportDocument desenha(ReportLayout l) {
    Report report(std::move(l));
    auto dados = bankAccounts();
    report.setDataSource(QStringLiteral("Contas"), dados.get());
    return layoutReport(report);
}

// A layout of one title band over the bank accounts.
ReportLayout titulo(const QString &nome, Paper papel) {
    ReportLayout l;
    l.name = nome;
    l.pipeline = QStringLiteral("Contas");
    l.page.paper = papel;
    l.title.height = 60;
    return l;
}

QString textoDe(const ReportDocument &doc, const QString &componente) {
    return textsNamed(doc, componente).join(QLatin1Char(' '));
}

} // namespace

TEST(TextClip, ATextStaysInItsBoxUnlessItWrapsOrStretches) {
    const ReportDocument doc = desenha(origemExtra());

    const QString esq = textoDe(doc, "credorEsq"), dir = textoDe(doc, "credorDir"),
                  centro = textoDe(doc, "credorCentro");
    // Free text keeps its start, as much as the box holds, and shows the cut with its mark, whatever
    // its alignment.
    for (const QString &cortado : {esq, dir, centro}) {
        EXPECT_TRUE(cortado.endsWith(QChar(kCutMark))) << cortado.toStdString();
        EXPECT_TRUE(kNome.startsWith(cortado.chopped(1)) && cortado.size() > 10 && cortado.size() < kNome.size())
            << cortado.toStdString();
    }
    for (const Box *b : named(doc, 0, QStringLiteral("credorEsq"))) {
        EXPECT_TRUE(b->clip);
        EXPECT_EQ(b->fullText, kNome); // the spreadsheet still gets the whole name
    }
    // A text that fits, and the components that wrap or stretch, keep every word.
    EXPECT_EQ(textoDe(doc, "curto"), QStringLiteral("CÂMARA"));
    EXPECT_EQ(textsNamed(doc, "curto").size(), 1);
    // A wrapping label breaks the name into lines (as many as its height holds); the memo and the
    // stretching label print all of it.
    EXPECT_GT(textsNamed(doc, "quebra").size(), 1);
    const QString quebra = textoDe(doc, "quebra").simplified();
    EXPECT_TRUE(quebra.endsWith(QChar(kCutMark)) && kNome.startsWith(quebra.chopped(1))) << quebra.toStdString();
    for (const char *inteiro : {"memo", "estica"})
        EXPECT_EQ(textoDe(doc, inteiro).simplified(), kNome) << inteiro;

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("origem.pdf"));
    writePdfFile(doc, pdf, {});
    const QString texto = test::pdfText(pdf);
    // The line of the category: the cut name, then the category, nothing of the name's end over it.
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const auto linha = std::find_if(linhas.begin(), linhas.end(),
                                    [](const QString &l) { return l.contains(QStringLiteral("Categoria")); });
    ASSERT_NE(linha, linhas.end()) << texto.toStdString();
    EXPECT_EQ(linha->left(linha->indexOf(QStringLiteral("Categoria"))).trimmed(), esq.trimmed())
        << linha->toStdString();
    // The whole name once: the stretching label's.
    EXPECT_EQ(texto.count(kNome), 1) << texto.toStdString();
}

// Each text that does not fit is reported once, by band and component, with how it failed; what
// fits, wraps at word boundaries into room enough, or stretches is not.
TEST(TextClip, WhatDoesNotFitIsReportedByBandAndComponent) {
    ReportLayout l = origemExtra();
    l.title.name = QStringLiteral("ppTitleBand1");
    Component numero = label("numero", {170, 0, 8, 20}, QStringLiteral("2025000123"));
    numero.wordWrap = true;
    l.title.add(numero);
    Component largo = label("largo", {170, 22, 30, 15}, QStringLiteral("EMPENHO 2025000123"));
    largo.wordWrap = true;
    l.title.add(largo);
    const ReportDocument doc = desenha(l);

    QStringList vistos;
    for (const Overflow &o : doc.overflows) {
        EXPECT_EQ(o.band, QStringLiteral("ppTitleBand1"));
        vistos << o.component + u' ' + o.what;
    }
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{"credorCentro cut", "credorDir cut", "credorEsq cut", "numero broken",
                                   "quebra lines left out"}))
        << doc.overflowReport().join(u'\n').toStdString();
    EXPECT_TRUE(doc.overflowReport().contains(
        QStringLiteral("ORIGEM EXTRA ppTitleBand1 credorEsq: cut \"%1\"").arg(kNome)))
        << doc.overflowReport().join(u'\n').toStdString();
}

namespace {

QString textoInteiro(const ReportDocument &doc, const QString &componente) {
    const auto caixas = named(doc, 0, componente);
    QStringList t;
    for (const Box *b : caixas)
        t << b->text;
    return t.join(u' ');
}

} // namespace

// An amount, a date, an id or a code never loses a character: the bold total of annex XV, right
// aligned in a box its detail line fits, is set smaller; wider still it grows into the blank space
// beside it, then wraps; over all of the page's width it prints whole over its neighbours. The PDF's
// text holds every digit.
TEST(TextClip, ANumberIsNeverCutButSetSmallerGrownOrWrapped) {
    ReportLayout l = titulo(QStringLiteral("ANEXO XV"), Paper::A4);
    const TextFont negrito = font(8, true);
    l.title.add(label("lbTotais", {0, 0, 30, 5}, QStringLiteral("TOTAIS"), negrito));
    l.title.add(label("menor", {100, 0, 19, 5}, QStringLiteral("100.011.999,99"), negrito, Align::Right));
    l.title.add(label("cresce", {100, 6, 8, 5}, QStringLiteral("100.011.999,99"), negrito, Align::Right));
    l.title.add(label("vizinho", {80, 6, 10, 5}, QStringLiteral("Saldo"), negrito));
    l.title.add(label("quebra", {40, 12, 10, 5}, QStringLiteral("Total da Unidade 100.001.499,99"), negrito));
    l.title.add(label("esquerda", {0, 12, 39, 5}, QStringLiteral("x"), negrito));
    l.title.add(label("direita", {60, 12, 90, 5}, QStringLiteral("y"), negrito));
    l.title.add(label("data", {0, 30, 6, 5}, QStringLiteral("31/12/2025"), font(10), Align::Center));
    const ReportDocument doc = desenha(l);

    // Set smaller in its own box, not below the legible minimum.
    const auto menor = named(doc, 0, QStringLiteral("menor"));
    ASSERT_EQ(menor.size(), 1u);
    EXPECT_EQ(menor[0]->text, QStringLiteral("100.011.999,99"));
    EXPECT_LT(menor[0]->font.pointSize, 8);
    EXPECT_GE(menor[0]->font.pointSize, kMinimumPointSize);
    EXPECT_TRUE(menor[0]->fullText.isEmpty());
    // Grown to the left (it is right aligned), keeping clear of its neighbour.
    const auto cresce = named(doc, 0, QStringLiteral("cresce"));
    ASSERT_EQ(cresce.size(), 1u);
    EXPECT_EQ(cresce[0]->text, QStringLiteral("100.011.999,99"));
    EXPECT_NEAR(cresce[0]->rect.right(), l.page.marginLeft + 108, 0.01);
    EXPECT_GE(cresce[0]->rect.left(), l.page.marginLeft + 90);
    // No room beside it: wrapped at its blanks, every character kept.
    EXPECT_EQ(textoInteiro(doc, QStringLiteral("quebra")).simplified(), QStringLiteral("Total da Unidade 100.001.499,99"));
    EXPECT_GT(named(doc, 0, QStringLiteral("quebra")).size(), 1u);
    EXPECT_EQ(textoInteiro(doc, QStringLiteral("data")), QStringLiteral("31/12/2025"));
    for (const Overflow &o : doc.overflows)
        EXPECT_NE(o.what, QStringLiteral("cut")) << o.component.toStdString();

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("xv.pdf"));
    writePdfFile(doc, pdf, {});
    const QString texto = test::pdfText(pdf);
    EXPECT_EQ(texto.count(QStringLiteral("100.011.999,99")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("31/12/2025"))) << texto.toStdString();
}

namespace {

// The entity's name as long as its column (TABEMPRESA.NOME holds 100 characters), a unit's and a
// creditor's names as long as theirs.
const QString kEntidade = QStringLiteral(
    "FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DO MUNICÍPIO DE VILA NOVA DOS BABAÇUS");
const QString kUnidade =
    QStringLiteral("SECRETARIA MUNICIPAL DE INFRAESTRUTURA, OBRAS, SERVIÇOS URBANOS E DEFESA CIVIL");
const QString kCredor =
    QStringLiteral("CONSTRUTORA E INCORPORADORA NORDESTE DE OBRAS E SERVIÇOS DE ENGENHARIA EIRELI");

QString juntos(const ReportDocument &doc, const QString &componente) {
    return textsNamed(doc, componente).join(u' ').simplified();
}

} // namespace

// The name of an entity, a unit or a creditor is never cut: the header's entity name across the page
// is set smaller on its line; a unit's name beside blank space grows into it; a creditor's name with
// no room beside it, even at the smallest size, wraps, and what lies below it moves down; a name in a
// memo of fixed height prints every line. Free text beside them is still cut with its mark.
TEST(TextClip, ANameIsNeverCutButSetSmallerGrownOrWrapped) {
    ReportLayout l = titulo(QStringLiteral("ANEXO VIII"), Paper::Letter);
    l.page.marginLeft = l.page.marginRight = 8;
    const double w = l.page.printableWidth();
    auto nome = [](Component c) {
        c.keepWhole = true;
        return c;
    };
    l.title.add(nome(label("cli", {0, 0, w, 6}, kEntidade, font(12, true), Align::Center)));
    l.title.add(label("Tit", {0, 7, w, 5}, QStringLiteral("ANEXO VIII"), font(10, true), Align::Center));
    l.title.add(label("rotulo", {0, 14, 22, 5}, QStringLiteral("Unidade:"), font(8, true)));
    l.title.add(nome(label("unidade", {22, 14, 60, 5}, kUnidade, font(8, true))));
    l.title.add(nome(label("credor", {0, 20, 40, 5}, kCredor, font(8))));
    l.title.add(label("historico", {41, 20, 40, 5}, kNome, font(8)));
    Component abaixo = label("abaixo", {0, 26, 40, 5}, QStringLiteral("Valor"), font(8));
    abaixo.shiftRelativeTo = QStringLiteral("credor");
    l.title.add(abaixo);
    Component quebra = nome(label("quebra", {90, 20, 30, 5}, kCredor, font(8)));
    quebra.wordWrap = true;
    l.title.add(quebra);
    const ReportDocument doc = desenha(l);

    for (const auto &[componente, inteiro] :
         {std::pair{"cli", kEntidade}, {"unidade", kUnidade}, {"credor", kCredor}, {"quebra", kCredor}}) {
        SCOPED_TRACE(componente);
        EXPECT_EQ(juntos(doc, componente).toStdString(), inteiro.toStdString());
        for (const Box *b : named(doc, 0, componente)) {
            EXPECT_FALSE(b->text.contains(QChar(kCutMark))) << b->text.toStdString();
            EXPECT_TRUE(b->fullText.isEmpty());
            EXPECT_GE(b->font.pointSize, kMinimumPointSize);
        }
    }
    // The entity's name on its own line, smaller, and above the title.
    const auto cli = named(doc, 0, QStringLiteral("cli"));
    ASSERT_EQ(cli.size(), 1u);
    EXPECT_LT(cli[0]->font.pointSize, 12);
    EXPECT_LE(cli[0]->rect.bottom(), named(doc, 0, QStringLiteral("Tit")).at(0)->rect.top() + 0.01);
    // The unit's name grown to the right, on one line.
    const auto unidade = named(doc, 0, QStringLiteral("unidade"));
    ASSERT_EQ(unidade.size(), 1u);
    EXPECT_GT(unidade[0]->rect.right(), l.page.marginLeft + 82);
    // The creditor's name on lines of its own column, and the line below it after its last line.
    const auto credor = named(doc, 0, QStringLiteral("credor"));
    ASSERT_GT(credor.size(), 1u);
    for (const Box *b : credor)
        EXPECT_LE(b->rect.right(), l.page.marginLeft + 40 + 0.01);
    EXPECT_GE(named(doc, 0, QStringLiteral("abaixo")).at(0)->rect.top(), credor.back()->rect.bottom() - 0.01);
    EXPECT_TRUE(juntos(doc, "historico").endsWith(QChar(kCutMark)));
    for (const Overflow &o : doc.overflows)
        if (o.component != QLatin1String("historico"))
            EXPECT_NE(o.what, QStringLiteral("cut")) << o.component.toStdString();
}

// A total the money type cannot hold stops the printing with an error that names the field; it is
// never printed as another number. Exact amounts and amounts read in floating point (a column the
// query casts to DOUBLE PRECISION) alike.
TEST(TextClip, ATotalBeyondTheMoneyTypeIsAnErrorNamed) {
    const QVariant metade =
        QVariant::fromValue(Currency::fromRaw(std::numeric_limits<std::int64_t>::max() / 2));
    for (const QVariant &valor : {metade, QVariant(4.0e14)}) {
        SCOPED_TRACE(valor.typeName());
        MemoryDataSource dados({QStringLiteral("VALOR")});
        for (int i = 0; i < 3; ++i)
            dados.append({valor});
        ReportLayout l;
        l.name = QStringLiteral("ANEXO XV");
        l.pipeline = QStringLiteral("Dados");
        l.detail.height = 5;
        l.detail.add(dataField("dbVALOR", {0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00"),
                               Align::Right));
        l.summary.height = 5;
        l.summary.add(calc("totVALOR", {0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00")));
        Report report(l);
        report.setDataSource(QStringLiteral("Dados"), &dados);
        try {
            layoutReport(report);
            ADD_FAILURE() << "printed";
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"VALOR\""))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("ANEXO XV"))) << e.message().toStdString();
        }
    }
}
