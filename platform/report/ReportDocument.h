#pragma once

#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace vesko::report {

enum class BoxKind { Text, Line, Shape, Image };

// What each box came from, for the spreadsheet export's choice of components.
enum class BoxSource { Text, Image, Line, Shape };

// A page number text that is only known once every page is laid out.
enum class DeferredText { None, PageCount, PageNofM };

// One positioned item of a laid-out page, in millimetres from the page's top-left corner.
struct Box {
    BoxKind kind = BoxKind::Text;
    BoxSource source = BoxSource::Text;
    QRectF rect;
    QLineF line; // lines
    QString component;

    // Texts: one line each, drawn from the top of rect, aligned within its width.
    QString text;
    TextFont font;
    Align align = Align::Left;
    bool justify = false; // spread over the width (a justified memo line that is not a paragraph's last)
    // A text of a component that neither wraps nor stretches stays inside its box. A text that holds
    // a digit (an amount, a date, an id, a code), or the name of an entity, a unit or a creditor (a
    // component marked keepWhole), is never cut: it is set smaller (down to kMinimumPointSize), then
    // its box grows into the blank space beside it, then it wraps. Only free text (a history, a
    // description) is cut: `text` holds its start and a closing "…", and `fullText` the whole text for
    // the spreadsheet.
    bool clip = false;
    QString fullText;
    QVariant value;       // the number behind a formatted text, for the spreadsheet
    QString displayFormat;
    DeferredText deferred = DeferredText::None;
    BandKind band = BandKind::Detail; // the band the text was laid out in
    bool pageNumber = false;          // the page number, the page count or "page x of y"

    double penWidth = 0; // points
    ShapeType shape = ShapeType::Rectangle;

    QImage image;
    QRectF imageSource; // part of the image drawn into rect (pixels)

    bool operator==(const Box &) const = default;
};

// A text box found by the preview's search.
struct TextMatch {
    int page = -1;
    int box = -1;
    bool isValid() const { return page >= 0; }
};

struct Page {
    QSizeF size; // millimetres
    std::vector<Box> boxes;

    bool operator==(const Page &) const = default;
};

// The smallest size a number, date, id, code or name is set in to keep every character inside its box.
constexpr double kMinimumPointSize = 6;
// The mark that ends a free text cut at its box.
inline constexpr char16_t kCutMark = u'\u2026';

// A text that did not fit its box: a free text cut at the box's edge ("cut"), lines of a free text
// left out below a memo that does not stretch ("lines left out"), a number or code broken between two
// lines of a memo that wraps ("broken"), a number or name wrapped onto lines below its box ("wrapped")
// or a number wider than all the blank space beside it even at the smallest size ("too wide"). A
// number or name set smaller inside its box, or grown into blank space, is not an overflow. A layout fixed
// for the court's page shows none on real data; tests list them by band and component.
struct Overflow {
    QString band;
    QString component;
    QString text;
    QString what; // "cut", "lines left out", "broken"
};

class PageStore;

// All pages of one printing, laid out; what the preview, the printer, the PDF and the spreadsheet
// paint or copy, and what tests read as text.
//
// A year's commitment listing runs to tens of thousands of pages: a finished page is kept packed
// (its boxes written out in a few bytes each and compressed, its fonts, names and pictures once per
// document) and unpacked, exactly as it was laid out, when it is painted or read. So a printing holds
// a few kilobytes per page, not the hundreds a page of boxes takes, and copies of the document (the
// preview's, a test's) share the same packed pages.
struct ReportDocument {
    QString name;
    std::vector<Overflow> overflows; // each band, component and text once

    ReportDocument();
    ReportDocument(const ReportDocument &);
    ReportDocument(ReportDocument &&) noexcept;
    ReportDocument &operator=(const ReportDocument &);
    ReportDocument &operator=(ReportDocument &&) noexcept;
    ~ReportDocument();

    int pageCount() const;
    // The page as laid out, its page numbers and page counts filled in.
    Page page(int index) const;
    QSizeF pageSize(int index) const;
    // Adds a finished page after the others. Its page numbers are filled in as it is read back, when
    // the number of pages is known.
    void appendPage(const Page &page);
    // The bytes the packed pages take.
    qsizetype packedBytes() const;

    // One line per page and per box, coordinates to a tenth of a millimetre.
    QString dump() const;
    // One line per overflow: "layout band component: what "text"".
    QStringList overflowReport() const;

    // The next text box after `after` (reading order: page, then top, then left) containing `text`,
    // without regard to case; wraps around to the first page.
    TextMatch find(const QString &text, TextMatch after = TextMatch()) const;

private:
    std::shared_ptr<PageStore> m_store;
};

} // namespace vesko::report
