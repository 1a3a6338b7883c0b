#include "ReportFixtures.h"

#include "platform/report/ReportDocument.h"
#include "platform/sys/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QImage>

using namespace vesko;
using namespace vesko::report;

namespace {

Box texto(const QString &componente, QRectF rect, const QString &t) {
    Box b;
    b.component = componente;
    b.rect = rect;
    b.text = t;
    return b;
}

// One box of every kind and every field a box can hold, with coordinates no short form would keep.
std::vector<Box> caixasDeTodoTipo() {
    std::vector<Box> caixas;
    const double terco = 1.0 / 3.0;

    Box valor = texto(QStringLiteral("dbVADEM"), {12.7 + terco, 40.123456789, 22, 4.5}, QStringLiteral("1.234,56"));
    valor.font = TextFont{QStringLiteral("Arial"), 6.5, true, false, false};
    valor.align = Align::Right;
    valor.clip = true;
    valor.band = BandKind::GroupFooter;
    valor.displayFormat = QStringLiteral("#,0.00;-#,0.00");
    valor.value = QVariant::fromValue(Currency::fromRaw(12345600));
    caixas.push_back(valor);

    Box cortado = texto(QStringLiteral("dbNOME"), {0, 1e-9, 46, 4}, QStringLiteral("FORNECEDOR DE MATERIAIS\u2026"));
    cortado.fullText = QStringLiteral("FORNECEDOR DE MATERIAIS | ELÉTRICOS\nE HIDRÁULICOS LTDA");
    cortado.font.italic = true;
    cortado.font.underline = true;
    caixas.push_back(cortado);

    // Texts beyond Latin-1: a euro sign, Greek, a character outside the basic plane.
    Box largo = texto(QStringLiteral("memo"), {5, 5, 100, 4}, QStringLiteral("€ Σ \U0001F4B0 fim"));
    largo.justify = true;
    largo.value = QStringLiteral("€ Σ");
    caixas.push_back(largo);

    const QVariant valores[] = {QVariant(-0.5 - terco), QVariant(int(-7)), QVariant(qlonglong(-9007199254740993LL)),
                                QVariant(QDate(2025, 12, 31)), QVariant(true), QVariant(QDateTime(QDate(2025, 2, 28),
                                                                                                   QTime(23, 59, 58))),
                                QVariant(QDate()), QVariant(QString())};
    int k = 0;
    for (const QVariant &v : valores) {
        Box b = texto(QStringLiteral("dbV%1").arg(k), {1.0 * k, 50 + k * terco, 10, 4}, v.toString());
        b.value = v;
        caixas.push_back(b);
        ++k;
    }

    Box numero = texto(QStringLiteral("pagina"), {130, 280, 60, 5}, QStringLiteral("Página %1 de %2"));
    numero.deferred = DeferredText::PageNofM;
    numero.pageNumber = true;
    numero.band = BandKind::PageFooter;
    caixas.push_back(numero);
    Box total = texto(QStringLiteral("paginas"), {100, 280, 20, 5}, QString());
    total.deferred = DeferredText::PageCount;
    total.displayFormat = QStringLiteral("000");
    total.pageNumber = true;
    caixas.push_back(total);

    Box linha;
    linha.kind = BoxKind::Line;
    linha.source = BoxSource::Line;
    linha.component = QStringLiteral("lnTopo");
    linha.rect = {0, 18.2, 190, 0};
    linha.line = QLineF(6.35, 24.55 + terco, 196.35, 24.55 + terco);
    linha.penWidth = 0.75;
    caixas.push_back(linha);

    Box forma;
    forma.kind = BoxKind::Shape;
    forma.source = BoxSource::Shape;
    forma.shape = ShapeType::Ellipse;
    forma.rect = {10, 10, 30, 15};
    forma.penWidth = 1.5;
    caixas.push_back(forma);

    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(10, 20, 30));
    Box imagem;
    imagem.kind = BoxKind::Image;
    imagem.source = BoxSource::Image;
    imagem.component = QStringLiteral("ppDBImage1");
    imagem.rect = {0, 0, 20, 10};
    imagem.image = logo;
    imagem.imageSource = QRectF(0, 0, 40.5, 20);
    caixas.push_back(imagem);
    return caixas;
}

} // namespace

TEST(PaginasGuardadas, EveryFieldOfEveryKindOfBoxReadsBackAsItWasLaidOut) {
    const std::vector<Box> caixas = caixasDeTodoTipo();
    ReportDocument doc;
    doc.appendPage(Page{QSizeF(279.4, 215.9), caixas});
    doc.appendPage(Page{QSizeF(210, 297), {}});
    doc.appendPage(Page{QSizeF(210, 297), {caixas.front()}});
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pageSize(0), QSizeF(279.4, 215.9));
    EXPECT_EQ(doc.pageSize(1), QSizeF(210, 297));
    EXPECT_TRUE(doc.page(1).boxes.empty());

    const Page lida = doc.page(0);
    ASSERT_EQ(lida.boxes.size(), caixas.size());
    for (size_t i = 0; i < caixas.size(); ++i) {
        Box esperada = caixas[i];
        // The page numbers are filled in as the page is read, from the pages the document holds.
        if (esperada.deferred == DeferredText::PageNofM)
            esperada.text = QStringLiteral("Página 1 de 3");
        else if (esperada.deferred == DeferredText::PageCount)
            esperada.text = QStringLiteral("003");
        esperada.deferred = DeferredText::None;
        const Box &b = lida.boxes[i];
        // Coordinates bit for bit, so the PDF places each text where the layout did; the value of
        // the spreadsheet's cell of the same type.
        EXPECT_TRUE(b == esperada) << i << " " << esperada.component.toStdString() << " " << b.text.toStdString();
        EXPECT_EQ(b.value.metaType(), esperada.value.metaType()) << i;
    }
    EXPECT_TRUE(doc.page(2).boxes.front() == caixas.front());
}

TEST(PaginasGuardadas, ACopySharesThePagesAndKeepsItsOwnWhenEitherGrows) {
    ReportDocument original;
    original.appendPage(Page{QSizeF(210, 297), {texto(QStringLiteral("a"), {0, 0, 10, 4}, QStringLiteral("um"))}});
    ReportDocument copia = original;
    original.appendPage(Page{QSizeF(210, 297), {texto(QStringLiteral("a"), {0, 0, 10, 4}, QStringLiteral("dois"))}});
    copia.appendPage(Page{QSizeF(297, 210), {texto(QStringLiteral("b"), {0, 0, 10, 4}, QStringLiteral("outro"))}});
    ASSERT_EQ(original.pageCount(), 2);
    ASSERT_EQ(copia.pageCount(), 2);
    EXPECT_EQ(original.page(1).boxes.front().text, QStringLiteral("dois"));
    EXPECT_EQ(copia.page(1).boxes.front().text, QStringLiteral("outro"));
    EXPECT_EQ(copia.pageSize(1), QSizeF(297, 210));
    EXPECT_EQ(original.page(0).boxes.front().text, copia.page(0).boxes.front().text);
}

// The preview's search goes through the pages one at a time: from any match it finds the next in
// reading order (top, then left, whatever order the boxes were laid out in), skips what is not text,
// and wraps around to the first page.
TEST(PaginasGuardadas, SearchFindsEveryMatchInReadingOrderAndWrapsAround) {
    ReportDocument doc;
    Box linha;
    linha.kind = BoxKind::Line;
    linha.rect = {0, 1, 100, 0};
    linha.text = QStringLiteral("banco"); // not a text: never found
    doc.appendPage(Page{QSizeF(210, 297),
                        {texto(QStringLiteral("p0b"), {50, 10, 20, 4}, QStringLiteral("BANCO DO BRASIL")), linha,
                         texto(QStringLiteral("p0a"), {5, 10.03, 20, 4}, QStringLiteral("Banco")),
                         texto(QStringLiteral("p0c"), {5, 20, 20, 4}, QStringLiteral("Caixa"))}});
    doc.appendPage(Page{QSizeF(210, 297), {texto(QStringLiteral("p1"), {0, 0, 20, 4}, QStringLiteral("nada"))}});
    doc.appendPage(Page{QSizeF(210, 297),
                        {texto(QStringLiteral("p2b"), {0, 30, 20, 4}, QStringLiteral("bancos")),
                         texto(QStringLiteral("p2a"), {0, 3, 20, 4}, QStringLiteral("o banco"))}});

    struct Caso {
        TextMatch depois;
        int pagina;
        int caixa;
    };
    const Caso casos[] = {
        {{}, 0, 2},     // "Banco" stands left of "BANCO DO BRASIL" on the same line
        {{0, 2}, 0, 0}, // then the one to its right
        {{0, 0}, 2, 1}, // page 2's first line is its second box
        {{2, 1}, 2, 0},
        {{2, 0}, 0, 2}, // wraps around
        {{0, 1}, 0, 2}, // a box that is no text: the search starts over from the first page
        {{1, 0}, 2, 1}, // a page without a match is passed
    };
    for (const Caso &c : casos) {
        const TextMatch m = doc.find(QStringLiteral("banco"), c.depois);
        EXPECT_EQ(m.page, c.pagina) << c.depois.page << "/" << c.depois.box;
        EXPECT_EQ(m.box, c.caixa) << c.depois.page << "/" << c.depois.box;
    }
    // The only match is found again from itself.
    const TextMatch caixa = doc.find(QStringLiteral("caixa"));
    EXPECT_EQ(doc.find(QStringLiteral("caixa"), caixa).box, caixa.box);
    EXPECT_FALSE(doc.find(QStringLiteral("ausente")).isValid());
    EXPECT_FALSE(ReportDocument().find(QStringLiteral("banco")).isValid());
}
