/*
 * Checks rich text from the RTF reader up to the printed page. The Rtf tests feed byte strings to
 * rtfToDocument and examine the QTextDocument it fills; two of them also send a document through
 * documentToRtf and back to see that nothing changes on the way. The RichText tests put RTF into a
 * report component, lay the report out and examine the boxes of its pages, and one reads the text
 * back from the saved PDF. Each test builds its own documents and data, so they share no state and
 * need no order.
 */
#include "ReportFixtures.h"

#include "platform/report/ReportRunner.h"
#include "platform/report/RichTextLayout.h"
#include "platform/report/Rtf.h"
#include "support/PdfTools.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextTable>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

// One run of the document: its text and what it carries.
struct TextRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString color; // "#rrggbb" or empty
};

// Qt keeps neighbouring characters of equal format in one fragment, so a run ends where the format
// changes or the paragraph does. The colour stays empty unless the text has a foreground of its
// own, which keeps "no colour set" apart from an explicit black.
std::vector<TextRun> runsOf(const QTextDocument &doc) {
    std::vector<TextRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const auto f = it.fragment().charFormat();
            out.push_back({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                           f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString()});
        }
    }
    return out;
}

TEST(Rtf, SmallCasesReadToTheirTextAndFormats) {
    const struct {
        const char *name;
        const char *rtf;
        const char *text; // paragraphs joined by "|"
    } cases[] = {
        {"cp1252 escape", R"({\rtf1\ansi Servi\'e7o p\'fablico})", "Serviço público"},
        {"unicode with fallback", R"({\rtf1\uc1 Servi\u231?o \u8364?})", "Serviço €"},
        {"unicode skipping two", R"({\rtf1\uc2 a\u231\'3f\'3fb})", "açb"},
        {"paragraphs", R"({\rtf1 um\par dois\par tr\'eas})", "um|dois|três"},
        {"skipped destination", R"({\rtf1{\*\generator Riched20 10.0;}{\*\unknown secret}texto})", "texto"},
        {"font and colour tables", R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;}\f1 ok})", "ok"},
        {"fields keep their result only", R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt aqui}}.})", "aqui."},
        {"objects dropped", R"({\rtf1 a{\object\objemb{\*\objdata 0102}}b})", "ab"},
        {"truncated", R"({\rtf1 come\'e7o {\b negrito)", "começo negrito"},
        {"unbalanced closing", R"({\rtf1 a}}}b})", "ab"},
        {"tabs and lines", R"({\rtf1 a\tab b\line c})", "a\tb\u2028c"},
        {"escaped symbols", R"({\rtf1 \{chave\} \\ barra})", "{chave} \\ barra"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        rtfToDocument(QByteArray(c.rtf), doc);
        QStringList paras;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            paras << b.text();
        // A paragraph too many would show as an extra "|": two \par between three words must give
        // three blocks, not four.
        EXPECT_EQ(paras.join(u'|'), QString::fromUtf8(c.text));
    }
}

TEST(Rtf, RunsAndParagraphFormats) {
    QTextDocument doc;
    rtfToDocument(QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                             R"(\pard\qc normal {\b negrito} \i it\'e1lico\i0  \ul sub\ulnone  {\cf1 vermelho}\par)"
                             R"(\pard\li720\fi-360\qr direita\par)"
                             R"(\pard\qj\fs32\plain simples})"),
                  doc);
    const auto runs = runsOf(doc);
    // Matches a run's whole text, so a run split or merged wrongly is not found. A miss is
    // recorded as a failure and a plain run returned, which lets the remaining checks go on.
    auto find = [&](const char *t) {
        for (const TextRun &r : runs)
            if (r.text == QString::fromUtf8(t))
                return r;
        ADD_FAILURE() << "no run " << t;
        return TextRun{};
    };
    EXPECT_TRUE(find("negrito").bold);
    EXPECT_FALSE(find("normal ").bold);
    EXPECT_TRUE(find("itálico").italic);
    EXPECT_TRUE(find("sub").underline);
    // The colour table opens with a bare ";", which is entry 0, the default colour; \cf1 is
    // therefore the red one.
    EXPECT_EQ(find("vermelho").color, QStringLiteral("#ff0000"));
    const QTextBlock b1 = doc.begin(), b2 = b1.next(), b3 = b2.next();
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(b2.blockFormat().alignment() & Qt::AlignRight);
    // A twip is a twentieth of a point: 720 / 20 = 36, and -360 / 20 = -18 for the hanging first
    // line.
    EXPECT_DOUBLE_EQ(b2.blockFormat().leftMargin(), 36.0);  // 720 twips
    EXPECT_DOUBLE_EQ(b2.blockFormat().textIndent(), -18.0); // -360 twips
    EXPECT_TRUE(b3.blockFormat().alignment() & Qt::AlignJustify);
    // \fs counts half points, so \fs32 alone would give 16; \plain returns to the RTF default of
    // 24 half points, which is 12.
    EXPECT_DOUBLE_EQ(b3.begin().fragment().charFormat().fontPointSize(), 12.0); // \plain after \fs32
}

TEST(Rtf, WrittenThenReadGivesTheSameDocument) {
    QTextDocument doc;
    rtfToDocument(QByteArray(R"({\rtf1{\colortbl;\red0\green128\blue0;}\pard\qc Certid\'e3o {\b n\u186?} 10\par)"
                             R"(\pard\li360 {\i \cf1 verde} \u8364? \u8594? {\ul fim}})"),
                  doc);
    const QByteArray rtf = documentToRtf(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("Certid\\'e3o"));
    EXPECT_TRUE(rtf.contains("\\'80"));    // the euro sign has its Windows-1252 byte
    EXPECT_TRUE(rtf.contains("\\u8594?")); // the arrow has none
    QTextDocument again;
    rtfToDocument(rtf, again);
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    const auto a = runsOf(doc), b = runsOf(again);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].bold, b[i].bold);
        EXPECT_EQ(a[i].italic, b[i].italic);
        EXPECT_EQ(a[i].underline, b[i].underline);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    // The second paragraph carries \li360, so this shows that paragraph formats survive as well as
    // runs.
    EXPECT_EQ(again.begin().next().blockFormat().leftMargin(), doc.begin().next().blockFormat().leftMargin());
}

// A table (a term's pasted table of accounts) keeps its rows, cells, column widths and borders when
// written and read back, and its cells stand beside each other when laid out.
TEST(Rtf, TablesAreWrittenAndReadBackWithTheirCellsBordersAndWidths) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Contas:"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60), QTextLength(QTextLength::FixedLength, 150),
                                  QTextLength(QTextLength::FixedLength, 90)});
    QTextTable *t = c.insertTable(2, 3, tf);
    const QStringList textos{"Banco", "Agência e conta", "Saldo", "001", "6301-X", "18.500,00"};
    // The texts are in row order: i = 4 gives row 1, column 1, "6301-X".
    for (int i = 0; i < 6; ++i)
        t->cellAt(i / 3, i % 3).firstCursorPosition().insertText(textos[i]);
    // insertTable leaves the cursor in the first cell; without this move the closing text would
    // land there instead of after the table.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Fim do termo"));

    const QByteArray rtf = documentToRtf(doc);
    // \cellx gives each cell's right edge in twips from the row's start, not its width: 60, 60 +
    // 150 and 210 + 90 points times 20 are 1200, 4200 and 6000. The border of 1 point is \brdrw20.
    for (const char *w : {"\\trowd", "\\cellx1200", "\\cellx4200", "\\cellx6000", "\\clbrdrt\\brdrs\\brdrw20",
                          "\\intbl", "\\cell", "\\row"})
        EXPECT_TRUE(rtf.contains(w)) << w << "\n" << rtf.toStdString();

    QTextDocument again;
    rtfToDocument(rtf, again);
    QTextTable *lida = nullptr;
    // currentTable is null for a cursor outside a table, so the walk passes "Contas:" and stops at
    // the first block inside one.
    for (QTextBlock b = again.begin(); b.isValid() && !lida; b = b.next())
        lida = QTextCursor(b).currentTable();
    ASSERT_NE(lida, nullptr) << rtf.toStdString();
    ASSERT_EQ(lida->rows(), 2);
    ASSERT_EQ(lida->columns(), 3);
    for (int i = 0; i < 6; ++i) {
        const QTextTableCell cell = lida->cellAt(i / 3, i % 3);
        QTextCursor sel = cell.firstCursorPosition();
        // The selection runs to the cell's last position, so a stray extra paragraph in the cell
        // would appear in the selected text and fail the comparison.
        sel.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        EXPECT_EQ(sel.selectedText(), textos[i]) << i;
    }
    const QList<QTextLength> larguras = lida->format().columnWidthConstraints();
    ASSERT_EQ(larguras.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(larguras[i].rawValue(), tf.columnWidthConstraints()[i].rawValue(), 0.5) << i;
    EXPECT_NEAR(lida->format().border(), 1, 0.01);
    EXPECT_TRUE(again.toPlainText().startsWith(QStringLiteral("Contas:")));
    EXPECT_TRUE(again.toPlainText().endsWith(QStringLiteral("Fim do termo"))) << again.toPlainText().toStdString();
    // Saved again and reopened, the same text: nothing is added or lost on each save.
    QTextDocument terceira;
    rtfToDocument(documentToRtf(again), terceira);
    EXPECT_EQ(terceira.toPlainText(), again.toPlainText());

    // Laid out, the cells of a row are one line, left to right.
    const auto linhas = layoutRichText(QString::fromLatin1(rtf), TextFont{}, 170);
    bool linhaDoBanco = false;
    for (const RichLine &l : linhas) {
        QStringList t2;
        // Starts left of any box expected here, so a first box at 0 still counts as moving right.
        // The comparison is strict: cells stacked at the same left edge fail it.
        double x = -1;
        bool crescente = true;
        for (const Box &b : l.boxes) {
            t2 << b.text;
            crescente = crescente && b.rect.left() > x;
            x = b.rect.left();
        }
        // Only a line made of exactly these three boxes counts; if the cells were laid out on
        // separate lines, none would match and the flag would stay false.
        if (t2.join(u'|') == QStringLiteral("001|6301-X|18.500,00"))
            linhaDoBanco = crescente;
    }
    EXPECT_TRUE(linhaDoBanco);
}

TEST(Rtf, HostileInputNeverCrashes) {
    QByteArray deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        deep += '{';
    deep += "x";
    // Groups nested 100000 deep, escapes cut off before their digits, a number too large for an
    // int, picture data that is not hexadecimal, \bin announcing more bytes than follow, a lone
    // backslash and no input at all. The content read is not checked, only that the reader
    // returns.
    const QByteArray inputs[] = {deep, "{\\rtf1 \\'", "{\\rtf1 \\u", "{\\rtf1 \\fs99999999999999999 a}",
                                 "{\\rtf1 {\\pict\\pngblip zzzz}}", "{\\rtf1 \\bin999999999 a}", "\\", ""};
    for (const QByteArray &in : inputs) {
        QTextDocument doc;
        rtfToDocument(in, doc);
        SUCCEED();
    }
}

// A rich-text letter in the summary of a report over one record.
Report letterReport(MemoryDataSource &data, const QString &content, bool mailMerge) {
    // The component sits in the detail band, which prints per record, so one record gives one
    // letter. The report receives the address of the caller's data; both callers declare the data
    // first, so it outlives the report.
    ReportLayout l;
    l.name = QStringLiteral("Carta");
    l.pipeline = QStringLiteral("Dados");
    l.page.marginTop = l.page.marginBottom = 10;
    l.detail.height = 10;
    Component rt;
    rt.kind = ComponentKind::RichText;
    rt.name = QStringLiteral("ppRichText1");
    rt.rect = {0, 0, 150, 10};
    // The box is only 10 high; stretching lets a longer text grow past it.
    rt.stretch = true;
    rt.text = content;
    rt.mailMerge = mailMerge;
    l.detail.add(rt);
    Report r(l);
    r.setDataSource(QStringLiteral("Dados"), &data);
    return r;
}

TEST(RichText, ALongTextBreaksAcrossPagesBetweenLines) {
    MemoryDataSource data({QStringLiteral("CIDADE")});
    data.append({QStringLiteral("São Luís")});
    // 120 lines of 12 points need at least 1440 points, about 508 mm, so the letter has to run on
    // to another page.
    QByteArray rtf = "{\\rtf1\\fs24 ";
    for (int i = 1; i <= 120; ++i)
        rtf += "Linha " + QByteArray::number(i) + "\\par ";
    rtf += "}";
    Report r = letterReport(data, QString::fromLatin1(rtf), false);
    const ReportDocument doc = layoutReport(r);
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList first = textsOf(doc, 0), second = textsOf(doc, 1);
    EXPECT_EQ(first.first(), QStringLiteral("Linha 1"));
    ASSERT_FALSE(second.isEmpty());
    // The lines go on in order on the next page, none lost or repeated.
    const int last = first.last().mid(6).toInt();
    // mid(6) drops "Linha " and leaves the number: if the first page ends with "Linha 57", the
    // second must begin with "Linha 58".
    EXPECT_EQ(second.first(), QStringLiteral("Linha %1").arg(last + 1));
    EXPECT_TRUE(doc.dump().contains(QStringLiteral("@ppRichText1")));
    const Page primeira = doc.page(0);
    // The 10 is the bottom margin set in letterReport; 0.01 allows for rounding.
    for (const Box &b : primeira.boxes)
        EXPECT_LE(b.rect.bottom(), primeira.size.height() - 10 + 0.01);
}

TEST(RichText, MailMergeFillsFieldsAndThePdfHoldsTheRuns) {
    MemoryDataSource data({QStringLiteral("CIDADE"), QStringLiteral("VALOR")});
    data.append({QStringLiteral("São Luís"), money("1234.5")});
    Report r = letterReport(
        data, QStringLiteral(R"({\rtf1 Prefeitura de {\b <CIDADE>}, valor <VALOR>, <SEMCAMPO>.})"), true);
    const ReportDocument doc = layoutReport(r);
    // Joined without a separator, since a change of format splits a line into several boxes.
    const QString all = textsOf(doc, 0).join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("São Luís"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("<SEMCAMPO>"))); // no such field: left as it is
    // The merged value must take the bold of the place where <CIDADE> stood.
    bool boldCity = false;
    for (const Box &b : doc.page(0).boxes)
        boldCity = boldCity || (b.text.contains(QStringLiteral("São Luís")) && b.font.bold);
    EXPECT_TRUE(boldCity);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("carta.pdf"));
    savePdfToFile(r, pdf);
    const QString text = test::pdfText(pdf);
    // The phrase crosses from plain to bold, so the PDF must keep the two runs together with a
    // single space between them.
    EXPECT_TRUE(text.contains(QStringLiteral("Prefeitura de São Luís"))) << text.toStdString();
}

TEST(RichText, AFieldValueIsRtfOrPlainText) {
    MemoryDataSource data({QStringLiteral("TEXTO")});
    data.append({QStringLiteral("{\\rtf1 {\\b forte}}")});
    // This value does not begin with "{\rtf1", so its braces and \b are ordinary characters and
    // must print as they are.
    data.append({QStringLiteral("texto {\\b simples}")});
    ReportLayout l;
    l.pipeline = QStringLiteral("Dados");
    l.detail.height = 6;
    Component rt;
    rt.kind = ComponentKind::RichText;
    rt.name = QStringLiteral("rt");
    rt.rect = {0, 0, 150, 6};
    rt.field = QStringLiteral("TEXTO");
    l.detail.add(rt);
    Report r(l);
    r.setDataSource(QStringLiteral("Dados"), &data);
    // The detail prints once for each of the two records, so the texts come in record order.
    const QStringList texts = textsNamed(layoutReport(r), QStringLiteral("rt"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("forte"), QStringLiteral("texto {\\b simples}")}));
}

} // namespace
