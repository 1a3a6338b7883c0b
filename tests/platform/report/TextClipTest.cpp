// A text longer than its component's box stays inside the box unless the component wraps or
// stretches: on the page model and in the PDF's text.
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/PdfOutput.h"
#include "support/PdfTools.h"

#include <QTemporaryDir>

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

QString textoDe(const ReportDocument &doc, const QString &componente) {
    return textsNamed(doc, componente).join(QLatin1Char(' '));
}

} // namespace

TEST(TextClip, ATextStaysInItsBoxUnlessItWrapsOrStretches) {
    Report report(origemExtra());
    auto dados = bankAccounts();
    report.setDataSource(QStringLiteral("Contas"), dados.get());
    const ReportDocument doc = layoutReport(report);

    const QString esq = textoDe(doc, "credorEsq"), dir = textoDe(doc, "credorDir"),
                  centro = textoDe(doc, "credorCentro");
    // The start, the end and the middle of the name: as much as the box holds, never all of it.
    EXPECT_TRUE(kNome.startsWith(esq) && esq.size() > 10 && esq.size() < kNome.size()) << esq.toStdString();
    EXPECT_TRUE(kNome.endsWith(dir) && dir.size() > 10 && dir.size() < kNome.size()) << dir.toStdString();
    EXPECT_TRUE(kNome.contains(centro) && !kNome.startsWith(centro) && !kNome.endsWith(centro))
        << centro.toStdString();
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
    EXPECT_TRUE(kNome.startsWith(textoDe(doc, "quebra").simplified()));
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
    Report report(l);
    auto dados = bankAccounts();
    report.setDataSource(QStringLiteral("Contas"), dados.get());
    const ReportDocument doc = layoutReport(report);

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
