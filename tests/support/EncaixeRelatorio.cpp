/*
 * Looks in a laid-out report for the faults a reader would notice and answers them as sentences,
 * an empty list meaning none found. The fit check turns the text boxes of a page into ink
 * rectangles and compares them with each other, with the ruled lines and with the page's edges.
 * Two further checks look for names that were cut short and for amounts that did not reach the
 * written PDF. A helper makes names of an exact length to provoke such cuts.
 */
#include "support/EncaixeRelatorio.h"

#include "platform/report/PdfOutput.h"
#include "platform/report/TextMeasurer.h"
#include "support/PdfTools.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vesko::test {

namespace {

using report::Align;
using report::Box;
using report::BoxKind;

// Below these the eye sees no fault: a tenth of a millimetre of two glyph boxes, a rule that only
// touches the top or the foot of a line.
constexpr double kToque = 0.15;
// Two texts of one line closer than this read as one: two numbers, or two headings of words, which
// need more than a word's blank between them ("Valor do Convenio Data do").
constexpr double kEspacoMinimo = 0.6;
constexpr double kEspacoEntrePalavras = 1.6;

bool temLetra(const QString &t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

bool temDigito(const QString &t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Where a text's glyphs are: its measured width placed by its alignment, and the middle of its line
// (the ascender and descender room of two stacked lines may touch).
struct Tinta {
    // Points into the boxes of a page, so that page must outlive it.
    const Box *box = nullptr;
    QRectF rect;
};

// Example: a right-aligned text 20 wide, with one leading and one trailing blank of width 1, in a
// box ending at 100 starts at 80; its ink runs from 81 to 99. With a line height of 5 and a box
// top of 10, the ink stands from 11 to 14, the middle three fifths of the line.
Tinta tintaDe(const Box &b, report::TextMeasurer &m) {
    const double lh = m.lineHeight(b.font);
    // Justified text is stretched to its box, so its measured width would come out too small.
    double w = b.justify ? b.rect.width() : m.width(b.font, b.text);
    if (b.clip)
        w = std::min(w, b.rect.width());
    // Leading and trailing blanks hold no ink.
    qsizetype ini = 0, fim = b.text.size();
    while (ini < fim && b.text.at(ini).isSpace())
        ++ini;
    while (fim > ini && b.text.at(fim - 1).isSpace())
        --fim;
    const double antes = m.width(b.font, b.text.left(ini));
    // In a clipped box the width may already end before the trailing blanks, so they are not taken
    // off again.
    const double depois = b.clip ? 0 : m.width(b.font, b.text.mid(fim));
    double x = b.align == Align::Right    ? b.rect.right() - w
               : b.align == Align::Center ? b.rect.center().x() - w / 2
                                          : b.rect.left();
    if (b.clip && b.align != Align::Right && b.align != Align::Center)
        x = b.rect.left();
    return {&b, QRectF(x + antes, b.rect.top() + lh * 0.2, std::max(0.0, w - antes - depois), lh * 0.6)};
}

QString quem(const QString &relatorio, int pagina, const Box &b) {
    return QStringLiteral("%1, página %2, %3 \"%4\"").arg(relatorio).arg(pagina).arg(b.component, b.text);
}

} // namespace

QStringList confereEncaixe(const report::ReportDocument &doc, const QString &relatorio) {
    const QString nome = relatorio.isEmpty() ? doc.name : relatorio;
    report::TextMeasurer m;
    QStringList falhas;
    QSet<int> comNumero, comCabecalho;
    bool algumNumero = false, algumCabecalho = false;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Held for the whole pass: the ink rectangles and the list of lines keep pointers to its
        // boxes.
        const report::Page page = doc.page(p);
        std::vector<Tinta> tintas;
        std::vector<const Box *> linhas;
        for (const Box &b : page.boxes) {
            if (b.kind == BoxKind::Line) {
                linhas.push_back(&b);
                continue;
            }
            if (b.kind != BoxKind::Text)
                continue;
            // Noted before blank texts are skipped, so a page number whose text is still empty
            // counts as well.
            if (b.pageNumber || b.deferred != report::DeferredText::None) {
                comNumero.insert(p);
                algumNumero = true;
            }
            if (b.band == report::BandKind::PageHeader && !b.text.trimmed().isEmpty()) {
                comCabecalho.insert(p);
                algumCabecalho = true;
            }
            if (b.text.trimmed().isEmpty())
                continue;
            // Two ways to lose digits: the layout shortened the text and kept the whole in
            // fullText, or the text is whole but wider than the box that clips it. The second is
            // tested only when the first does not hold.
            if (!b.fullText.isEmpty() && temDigito(b.fullText))
                falhas << quem(nome, p + 1, b) + QStringLiteral(": número cortado de \"%1\"").arg(b.fullText);
            else if (b.clip && temDigito(b.text) && m.width(b.font, b.text) > b.rect.width() + 0.05)
                falhas << quem(nome, p + 1, b) + QStringLiteral(": número maior que a caixa, cortado na pintura");
            const Tinta t = tintaDe(b, m);
            if (t.rect.left() < -kToque || t.rect.right() > page.size.width() + kToque)
                falhas << quem(nome, p + 1, b) + QStringLiteral(": além da borda da página");
            // Text without ink width cannot touch anything and stays out of the comparisons.
            if (t.rect.width() > 0)
                tintas.push_back(t);
        }
        // Sorted by top, the inner loop below can stop at the first text that starts at or under
        // the foot of the current one.
        std::sort(tintas.begin(), tintas.end(),
                  [](const Tinta &a, const Tinta &b) { return a.rect.top() < b.rect.top(); });
        for (size_t i = 0; i < tintas.size(); ++i) {
            const QRectF &a = tintas[i].rect;
            for (size_t j = i + 1; j < tintas.size() && tintas[j].rect.top() < a.bottom(); ++j) {
                const QRectF &b = tintas[j].rect;
                // The height the two inks share. Ink from 11 to 14 and ink from 13.9 share 0.1,
                // which is within kToque and passes.
                const double alto = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (alto <= kToque)
                    continue;
                // Positive is an overlap, negative the gap between the two. Ink ending at 50 and
                // ink starting at 51 give -1: too close when both texts have letters (1.6 needed),
                // far enough when one has none (0.6). The gap counts only if they share more than
                // half of the lower one's height, that is, stand on one line.
                const double largo = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
                const Box &x = *tintas[i].box, &y = *tintas[j].box;
                if (!x.component.isEmpty() && x.component == y.component && std::abs(a.top() - b.top()) < kToque)
                    continue; // runs of one rich text, side by side on their line
                if (largo > kToque)
                    falhas << quem(nome, p + 1, x) + QStringLiteral(": sobre %1 \"%2\"").arg(y.component, y.text);
                else if (-largo < (temLetra(x.text) && temLetra(y.text) ? kEspacoEntrePalavras : kEspacoMinimo) &&
                         alto > std::min(a.height(), b.height()) / 2)
                    falhas << quem(nome, p + 1, x) + QStringLiteral(": junto de %1 \"%2\"").arg(y.component, y.text);
            }
        }
        for (const Box *l : linhas) {
            const QLineF &ln = l->line;
            // A slanted line is neither, and is not checked.
            const bool horizontal = std::abs(ln.dy()) < kToque, vertical = std::abs(ln.dx()) < kToque;
            for (const Tinta &t : tintas) {
                const QRectF &r = t.rect;
                bool cruza = false;
                // The line must pass through the ink by more than kToque from top and foot: for
                // ink from 11 to 14, a line at 12.5 cuts it and one at 13.9 does not. The ends are
                // ordered with min and max because a line may be drawn in either direction.
                if (horizontal)
                    cruza = ln.y1() > r.top() + kToque && ln.y1() < r.bottom() - kToque &&
                            std::min(r.right(), std::max(ln.x1(), ln.x2())) -
                                    std::max(r.left(), std::min(ln.x1(), ln.x2())) > kToque;
                else if (vertical)
                    cruza = ln.x1() > r.left() + kToque && ln.x1() < r.right() - kToque &&
                            std::min(r.bottom(), std::max(ln.y1(), ln.y2())) -
                                    std::max(r.top(), std::min(ln.y1(), ln.y2())) > kToque;
                if (cruza)
                    falhas << quem(nome, p + 1, *t.box) + QStringLiteral(": cortado pela linha %1").arg(l->component);
            }
        }
    }
    // A page is missed only by comparison: if some page has a number, all must, and if some page
    // has a header, all but the first must. A report of one page is not checked.
    for (int p = 0; p < doc.pageCount() && doc.pageCount() > 1; ++p) {
        if (algumNumero && !comNumero.contains(p))
            falhas << QStringLiteral("%1, página %2: sem número de página").arg(nome).arg(p + 1);
        if (algumCabecalho && p > 0 && !comCabecalho.contains(p))
            falhas << QStringLiteral("%1, página %2: sem cabeçalho").arg(nome).arg(p + 1);
    }
    return falhas;
}

// Finds texts that end in the cut mark and whose remaining words begin one of the given names. A
// cut text that begins none of them is not reported.
QStringList confereNomes(const report::ReportDocument &doc, const QStringList &nomes,
                         const QString &relatorio) {
    const QString nome = relatorio.isEmpty() ? doc.name : relatorio;
    report::TextMeasurer m;
    // True if the text is a proper beginning of a name, with case and runs of blanks ignored. At
    // least four characters are asked for, since a shorter rest would fit too many names; a whole
    // name is not a cut one.
    auto comeco = [&](const QString &texto) {
        const QString t = texto.simplified();
        for (const QString &n : nomes)
            if (t.size() >= 4 && n.simplified().startsWith(t, Qt::CaseInsensitive) &&
                n.simplified().size() > t.size())
                return true;
        return false;
    };
    QStringList falhas;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page pagina = doc.page(p);
        const std::vector<Box> &caixas = pagina.boxes;
        for (size_t i = 0; i < caixas.size(); ++i) {
            const Box &b = caixas[i];
            if (b.kind != BoxKind::Text || !b.text.endsWith(QChar(report::kCutMark)))
                continue;
            // The lines of one memo lie one under the other, its last one cut.
            QString linhas = b.text.chopped(1);
            // Walks back through the boxes while they belong to the same component and lie one
            // line height apart. "PREFEITURA" above a cut "MUNICIPAL DE" gives "PREFEITURA
            // MUNICIPAL DE", which begins a name although the last line alone does not.
            for (size_t j = i; j > 0; --j) {
                const Box &a = caixas[j - 1], &depois = caixas[j];
                if (a.kind != BoxKind::Text || a.component != b.component ||
                    std::abs(depois.rect.top() - a.rect.top() - m.lineHeight(a.font)) > kToque)
                    break;
                linhas.prepend(a.text + u' ');
            }
            // The last line is also tried alone, as the boxes joined above it may hold other texts
            // of the same component.
            if (comeco(b.text.chopped(1)) || comeco(linhas))
                falhas << quem(nome, p + 1, b) + QStringLiteral(": nome cortado");
        }
    }
    return falhas;
}

// Answers exactly `tamanho` characters: a short start is padded with words and cut, a longer one
// just cut. "ABC" at 4 becomes "ABC " and then "ABCS".
QString nomeLongo(const QString &inicio, int tamanho) {
    QString n = inicio;
    while (n.size() < tamanho)
        n += QStringLiteral(" DO VALE DO RIO PARDO E REGIAO");
    n.truncate(tamanho);
    while (n.endsWith(u' ')) // a blank at the end would not print, and the name be one shorter
        n[n.size() - 1] = u'S';
    return n;
}

// Writes the report to `pdf`, reads its text back and looks for the amounts of the text boxes in
// it.
QStringList confereValoresNoPdf(const report::ReportDocument &doc, const QString &pdf, const QString &relatorio) {
    const QString nome = relatorio.isEmpty() ? doc.name : relatorio;
    report::writePdfFile(doc, pdf, {});
    // Text read from a PDF may have blanks or breaks inside a figure; with all white space gone,
    // an amount is found in one piece.
    const QString texto = pdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
    // Amounts in Brazilian notation, such as "-1.234,56": groups of three after points, then a
    // comma and two digits.
    static const QRegularExpression valor(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d{2}"));
    QStringList falhas;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Box &b : doc.page(p).boxes)
            if (b.kind == BoxKind::Text)
                for (auto it = valor.globalMatch(b.text); it.hasNext();)
                    if (const QString v = it.next().captured(); !texto.contains(v))
                        falhas << quem(nome, p + 1, b) + QStringLiteral(": %1 ausente do PDF").arg(v);
    return falhas;
}

} // namespace vesko::test
