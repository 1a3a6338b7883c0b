/*
 * Turns a report layout into XML and back, and tells template files of this format from others by
 * their first bytes. The writer walks the layout recursively and leaves out many values that equal
 * those of a default-constructed object; the reader first builds a tree of the whole document,
 * then converts it starting from the same defaults, so omitted attributes come back. The name
 * tables serve both directions, so writer, reader and tables must change together. Whatever the
 * reader refuses is thrown as an exception, so a caller does not get a partly filled layout.
 * Loading checks the size, then the kind, and only then parses.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/sys/FileErrors.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <utility>

namespace vesko::report {

namespace {

// Written into the root element and checked on reading: versions from 1 up to this number are
// accepted, a higher one is refused as coming from a newer program. Raising it therefore makes new
// files unreadable for programs that still have the lower number.
constexpr int kFormatVersion = 1;
const char *const kRoot = "vesko-report";
// In bytes, 67108864; loadTemplate() compares the file size with it before reading the content
// into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// The root element has depth 1. A sub-report placed directly in a band costs three levels: layout
// 2, band 3, component 4, then the inner layout is at 5.
constexpr int kMaxDepth = 64;          // element nesting (sub-reports inside regions inside bands …)
// The reader counts XML elements as it meets them, so the root, page, text and picture elements
// use up this budget too.
constexpr int kMaxElements = 200000;   // components, bands and links of one template

// ---- enum names ------------------------------------------------------------------------------------

template <class E, size_t N> using Names = std::array<std::pair<E, const char *>, N>;

// These strings are the file format itself: changing one makes files that contain the old string
// fail to load. Here they are element names, so a new one must not be "text", "picture", "link" or
// "layout", which Reader::component() tests for before it looks for a nested component.
const Names<ComponentKind, 12> kKinds{{{ComponentKind::Label, "label"},
                                       {ComponentKind::Memo, "memo"},
                                       {ComponentKind::DataField, "field"},
                                       {ComponentKind::Variable, "variable"},
                                       {ComponentKind::Calc, "calc"},
                                       {ComponentKind::SystemVariable, "system"},
                                       {ComponentKind::Image, "image"},
                                       {ComponentKind::Line, "line"},
                                       {ComponentKind::Shape, "shape"},
                                       {ComponentKind::Region, "region"},
                                       {ComponentKind::SubReport, "subreport"},
                                       {ComponentKind::RichText, "richtext"}}};
const Names<Align, 4> kAligns{
    {{Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}, {Align::Justify, "justify"}}};
const Names<LinePosition, 4> kLinePositions{{{LinePosition::Top, "top"},
                                             {LinePosition::Bottom, "bottom"},
                                             {LinePosition::Left, "left"},
                                             {LinePosition::Right, "right"}}};
const Names<ShapeType, 3> kShapes{{{ShapeType::Rectangle, "rectangle"},
                                   {ShapeType::RoundedRectangle, "rounded"},
                                   {ShapeType::Ellipse, "ellipse"}}};
const Names<CalcFunction, 5> kFunctions{{{CalcFunction::Sum, "sum"},
                                         {CalcFunction::Count, "count"},
                                         {CalcFunction::Minimum, "min"},
                                         {CalcFunction::Maximum, "max"},
                                         {CalcFunction::Average, "avg"}}};
const Names<Scope, 4> kScopes{
    {{Scope::Auto, "auto"}, {Scope::Report, "report"}, {Scope::Group, "group"}, {Scope::Page, "page"}}};
const Names<SystemField, 6> kSystems{{{SystemField::PageNumber, "page"},
                                      {SystemField::PageCount, "pagecount"},
                                      {SystemField::PageNofM, "pagenofm"},
                                      {SystemField::PrintDate, "date"},
                                      {SystemField::PrintTime, "time"},
                                      {SystemField::PrintDateTime, "datetime"}}};
const Names<SubReportKind, 2> kSubKinds{{{SubReportKind::Child, "child"}, {SubReportKind::Section, "section"}}};
// One table for all bands, but the place matters on reading: the two group kinds are accepted only
// inside a group element, and the other five only directly under a layout.
const Names<BandKind, 7> kBands{{{BandKind::Title, "title"},
                                 {BandKind::PageHeader, "pageheader"},
                                 {BandKind::GroupHeader, "groupheader"},
                                 {BandKind::Detail, "detail"},
                                 {BandKind::GroupFooter, "groupfooter"},
                                 {BandKind::Summary, "summary"},
                                 {BandKind::PageFooter, "pagefooter"}}};
const Names<Paper, 2> kPapers{{{Paper::Letter, "letter"}, {Paper::A4, "a4"}}};
const Names<Orientation, 2> kOrientations{
    {{Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}}};
const Names<NoDataBehaviour, 3> kNoData{{{NoDataBehaviour::BlankReport, "blankreport"},
                                         {NoDataBehaviour::BlankPage, "blankpage"},
                                         {NoDataBehaviour::NoPages, "nopages"}}};

// A value without a table entry gives a null string, which would end up as an empty attribute and
// be read back as the default. A new enum value therefore needs its entry here before it can
// survive a save and load.
template <class E, size_t N> QString nameOf(const Names<E, N> &names, E value) {
    for (const auto &[v, n] : names)
        if (v == value)
            return QString::fromLatin1(n);
    return {};
}

// Shortest text that reads back as exactly the same double, with a dot whatever the system locale:
// 0.1 becomes "0.1", not a long run of digits. Comparing layouts through their XML relies on this.
QString num(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// ---- writing ---------------------------------------------------------------------------------------

class Writer {
public:
    // Auto-formatting puts line breaks and indentation between elements. That white space lands in
    // the text of the container nodes on reading, where it is ignored, because only the text of
    // "text" and "picture" elements is used.
    explicit Writer(QByteArray *out) : x(out) { x.setAutoFormatting(true); }

    void document(const ReportLayout &l) {
        x.writeStartDocument();
        x.writeStartElement(QString::fromLatin1(kRoot));
        x.writeAttribute(QStringLiteral("version"), QString::number(kFormatVersion));
        layout(l);
        x.writeEndElement();
        x.writeEndDocument();
    }

private:
    // Null and empty strings compare equal, so without a default an empty value is left out. With
    // a non-empty default, an empty value is written as an empty attribute, and Reader::text()
    // keeps it apart from a missing one.
    void attr(const char *name, const QString &v, const QString &def = {}) {
        if (v != def)
            x.writeAttribute(QString::fromLatin1(name), v);
    }
    void attr(const char *name, bool v, bool def) {
        if (v != def)
            x.writeAttribute(QString::fromLatin1(name), v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // The comparison is exact on purpose: a value that differs from the default by the smallest
    // step is still written.
    void attr(const char *name, double v, double def) {
        if (v != def)
            x.writeAttribute(QString::fromLatin1(name), num(v));
    }
    template <class E, size_t N> void attr(const char *name, const Names<E, N> &names, E v, E def) {
        if (v != def)
            x.writeAttribute(QString::fromLatin1(name), nameOf(names, v));
    }

    // The reader fills gaps from a default-constructed layout, just as this one compares with it.
    // Changing a default in the structure therefore changes the meaning of files already saved
    // without that attribute.
    void layout(const ReportLayout &l) {
        const ReportLayout d;
        x.writeStartElement(QStringLiteral("layout"));
        attr("name", l.name);
        attr("pipeline", l.pipeline);
        attr("nodata", kNoData, l.noData, d.noData);
        attr("beforeprint", l.beforePrint);
        // Page set-up is written in full, defaults included, so saved paper and margins stay put
        // even if the defaults change.
        x.writeStartElement(QStringLiteral("page"));
        x.writeAttribute(QStringLiteral("paper"), nameOf(kPapers, l.page.paper));
        x.writeAttribute(QStringLiteral("orientation"), nameOf(kOrientations, l.page.orientation));
        x.writeAttribute(QStringLiteral("left"), num(l.page.marginLeft));
        x.writeAttribute(QStringLiteral("top"), num(l.page.marginTop));
        x.writeAttribute(QStringLiteral("right"), num(l.page.marginRight));
        x.writeAttribute(QStringLiteral("bottom"), num(l.page.marginBottom));
        x.writeEndElement();
        // The reader places these bands by their kind, not by their position. Only the order of
        // the groups carries meaning, since they are appended in the order they are met.
        band(l.title);
        band(l.pageHeader);
        for (const Group &g : l.groups)
            group(g);
        band(l.detail);
        band(l.summary);
        band(l.pageFooter);
        x.writeEndElement();
    }

    void group(const Group &g) {
        const Group d;
        x.writeStartElement(QStringLiteral("group"));
        attr("name", g.name);
        attr("field", g.field);
        attr("newpage", g.newPage, d.newPage);
        attr("keeptogether", g.keepTogether, d.keepTogether);
        attr("reprintheader", g.reprintHeader, d.reprintHeader);
        attr("visible", g.visible, d.visible);
        band(g.header);
        band(g.footer);
        x.writeEndElement();
    }

    void band(const Band &b) {
        // The default is built with the same kind, as Reader::band() does, so that defaults which
        // depend on the kind match on both sides.
        const Band d(b.kind);
        x.writeStartElement(QStringLiteral("band"));
        // Needed even for a detail band inside a layout to be explicit: a missing kind is read as
        // detail.
        x.writeAttribute(QStringLiteral("kind"), nameOf(kBands, b.kind));
        attr("name", b.name);
        attr("height", b.height, d.height);
        attr("visible", b.visible, d.visible);
        attr("newpage", b.newPage, d.newPage);
        attr("firstpage", b.printOnFirstPage, d.printOnFirstPage);
        attr("lastpage", b.printOnLastPage, d.printOnLastPage);
        attr("beforeprint", b.beforePrint);
        attr("afterprint", b.afterPrint);
        for (const Component &c : b.components)
            component(c);
        x.writeEndElement();
    }

    // Writes the same set of attributes whatever the kind, so a property that the kind has no use
    // for is also kept. The attributes have to come before the child elements, because the stream
    // writer accepts them only directly after the start element.
    void component(const Component &c) {
        const Component d;
        x.writeStartElement(nameOf(kKinds, c.kind));
        attr("name", c.name);
        // The geometry is written even when it is zero; on reading, a missing coordinate or size
        // counts as 0.
        x.writeAttribute(QStringLiteral("x"), num(c.rect.x()));
        x.writeAttribute(QStringLiteral("y"), num(c.rect.y()));
        x.writeAttribute(QStringLiteral("w"), num(c.rect.width()));
        x.writeAttribute(QStringLiteral("h"), num(c.rect.height()));
        attr("visible", c.visible, d.visible);
        attr("font", c.font.family, d.font.family);
        attr("size", c.font.pointSize, d.font.pointSize);
        attr("bold", c.font.bold, d.font.bold);
        attr("italic", c.font.italic, d.font.italic);
        attr("underline", c.font.underline, d.font.underline);
        attr("align", kAligns, c.align, d.align);
        attr("wrap", c.wordWrap, d.wordWrap);
        attr("stretch", c.stretch, d.stretch);
        attr("pipeline", c.pipeline);
        attr("datafield", c.field);
        attr("format", c.displayFormat);
        attr("blankwhenzero", c.blankWhenZero, d.blankWhenZero);
        attr("keepwhole", c.keepWhole, d.keepWhole);
        attr("mailmerge", c.mailMerge, d.mailMerge);
        attr("shiftrelativeto", c.shiftRelativeTo);
        attr("stretchwithparent", c.stretchWithParent, d.stretchWithParent);
        attr("lineposition", kLinePositions, c.linePosition, d.linePosition);
        attr("shapetype", kShapes, c.shape, d.shape);
        attr("pen", c.penWidth, d.penWidth);
        attr("stretchimage", c.stretchImage, d.stretchImage);
        attr("keepaspect", c.keepAspect, d.keepAspect);
        attr("centerimage", c.centerImage, d.centerImage);
        attr("function", kFunctions, c.function, d.function);
        attr("scope", kScopes, c.scope, d.scope);
        attr("scopegroup", c.scopeGroup);
        attr("oncalc", c.onCalc);
        attr("ontraversal", c.calcOnTraversal, d.calcOnTraversal);
        attr("systemfield", kSystems, c.system, d.system);
        attr("border", c.border, d.border);
        attr("subkind", kSubKinds, c.subReportKind, d.subReportKind);
        if (!c.text.isEmpty())
            x.writeTextElement(QStringLiteral("text"), c.text);
        // Base64 is plain ASCII, so the conversion through Latin-1 loses nothing. An empty picture
        // gets no element and is read back as empty.
        if (!c.imageData.isEmpty())
            x.writeTextElement(QStringLiteral("picture"), QString::fromLatin1(c.imageData.toBase64()));
        for (const MasterLink &m : c.masterLinks) {
            x.writeStartElement(QStringLiteral("link"));
            x.writeAttribute(QStringLiteral("detail"), m.detailField);
            x.writeAttribute(QStringLiteral("master"), m.masterField);
            x.writeEndElement();
        }
        // Nested components sit directly in the element of their parent, beside text, picture and
        // links; the reader tells them apart by element name alone.
        for (const Component &child : c.children)
            component(child);
        // Closes the recursion from layout to band to component and back to layout, so a
        // sub-report has the same form as the main report. A null pointer writes nothing.
        if (c.subReport)
            layout(*c.subReport);
        x.writeEndElement();
    }

    QXmlStreamWriter x;
};

// ---- reading ---------------------------------------------------------------------------------------

struct Node {
    // One XML element with its attributes, its own character data and its children, independent of
    // the stream reader. The line is kept because errors in values are found only after parsing
    // has ended, when the stream can no longer tell the position.
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    qint64 line = 0;
    std::vector<Node> children;
};

// Meant for one document per object: the element count is a member and is not reset, so a second
// read would start with part of the limit used up.
class Reader {
public:
    explicit Reader(QString source) : m_source(std::move(source)) {}

    // Parses to the end first, then checks the root name, the version and the layout, in that
    // order. Syntax errors are thus reported ahead of errors in the content.
    ReportLayout read(const QByteArray &xml) {
        QXmlStreamReader r(xml);
        Node root;
        bool found = false;
        // element() consumes everything up to the end tag of the root. The loop still runs on to
        // the end of the document, so that damage behind the root is noticed by hasError() below.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                if (found)
                    fail(r.lineNumber(), QStringLiteral("mais de um elemento raiz"));
                found = true;
                root = element(r, 1);
            }
        }
        if (r.hasError())
            fail(r.lineNumber(), r.errorString());
        if (!found || root.name != QLatin1String(kRoot))
            fail(r.lineNumber(), QStringLiteral("não é um modelo de relatório"));
        bool ok = false;
        // A missing attribute gives an empty string, for which toInt() clears ok, so it ends in
        // the same error as "abc" or "0".
        const int version = root.attributes.value(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1)
            fail(root.line, QStringLiteral("versão do modelo ausente"));
        if (version > kFormatVersion)
            fail(root.line, QStringLiteral("modelo de uma versão mais nova do programa (%1)").arg(version));
        // If there are several layout elements the last one is taken, and other children of the
        // root are passed over. The pointer refers into root, which lives until this method
        // returns.
        const Node *l = nullptr;
        for (const Node &c : root.children)
            if (c.name == QLatin1String("layout"))
                l = &c;
        if (!l)
            fail(root.line, QStringLiteral("modelo sem layout"));
        return layout(*l);
    }

private:
    // Being noreturn, it may stand as the last statement of methods that return a value. An empty
    // source name is shown as memory, for XML that did not come from a file.
    [[noreturn]] void fail(qint64 line, const QString &what) const {
        throw ReportError(QStringLiteral("Modelo de relatório inválido: %1, linha %2: %3")
                              .arg(m_source.isEmpty() ? QStringLiteral("(memória)") : m_source)
                              .arg(line)
                              .arg(what));
    }

    // Expects the stream to stand on a start element and returns once the matching end tag is
    // consumed, so each recursive call leaves the parent at the right place. The depth is tested
    // before anything else, which bounds the recursion here and also in the conversion that later
    // walks the tree.
    Node element(QXmlStreamReader &r, int depth) {
        if (depth > kMaxDepth)
            fail(r.lineNumber(), QStringLiteral("aninhamento excessivo"));
        if (++m_elements > kMaxElements)
            fail(r.lineNumber(), QStringLiteral("elementos demais"));
        Node n;
        n.name = r.name().toString();
        n.attributes = r.attributes();
        n.line = r.lineNumber();
        // Character data may arrive in several pieces, for instance around a comment or a CDATA
        // section, so it is appended, not assigned. Other tokens are skipped.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                n.children.push_back(element(r, depth + 1));
            else if (r.isCharacters())
                n.text += r.text();
            else if (r.isEndElement())
                return n;
        }
        // A syntax error makes atEnd() true, so the loop also ends on broken XML; the parser's own
        // message is preferred to the general one.
        if (r.hasError())
            fail(r.lineNumber(), r.errorString());
        fail(r.lineNumber(), QStringLiteral("arquivo incompleto"));
    }

    // Asks whether the attribute exists, not whether it is empty: font="" gives an empty family,
    // while no font attribute gives the default.
    QString text(const Node &n, const char *name, const QString &def = {}) const {
        const QString key = QString::fromLatin1(name);
        return n.attributes.hasAttribute(key) ? n.attributes.value(key).toString() : def;
    }
    // Missing and empty both mean the default. Only the exact lower-case words count, so "True" or
    // "1" raises an error instead of being guessed at.
    bool flag(const Node &n, const char *name, bool def) const {
        const QString v = text(n, name);
        if (v.isEmpty())
            return def;
        if (v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("false"))
            return false;
        fail(n.line, QStringLiteral("valor inválido em %1: %2").arg(QString::fromLatin1(name), v));
    }
    double number(const Node &n, const char *name, double def) const {
        const QString v = text(n, name);
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Written as a negated range so that NaN is refused too, since its comparisons are all
        // false; infinity falls outside the range. The limits themselves are excluded: 999999.5
        // passes, 1000000 does not.
        if (!ok || !(d > -1e6 && d < 1e6))
            fail(n.line, QStringLiteral("número inválido em %1: %2").arg(QString::fromLatin1(name), v));
        return d;
    }
    // Reads what the matching attr() wrote, by exact comparison: "a4" is found, "A4" raises an
    // error. A missing or empty attribute gives the default.
    template <class E, size_t N> E choice(const Node &n, const char *name, const Names<E, N> &names, E def) const {
        const QString v = text(n, name);
        if (v.isEmpty())
            return def;
        for (const auto &[e, s] : names)
            if (v == QLatin1String(s))
                return e;
        fail(n.line, QStringLiteral("valor inválido em %1: %2").arg(QString::fromLatin1(name), v));
    }

    // Members start with their defaults, and those are passed on as fallbacks to the readers
    // below, so a file needs to name only what differs. Unknown elements raise an error, while
    // unknown attributes go unnoticed.
    ReportLayout layout(const Node &n) {
        ReportLayout l;
        l.name = text(n, "name");
        l.pipeline = text(n, "pipeline");
        l.noData = choice(n, "nodata", kNoData, l.noData);
        l.beforePrint = text(n, "beforeprint");
        for (const Node &c : n.children) {
            if (c.name == QLatin1String("page")) {
                l.page.paper = choice(c, "paper", kPapers, l.page.paper);
                l.page.orientation = choice(c, "orientation", kOrientations, l.page.orientation);
                l.page.marginLeft = number(c, "left", l.page.marginLeft);
                l.page.marginTop = number(c, "top", l.page.marginTop);
                l.page.marginRight = number(c, "right", l.page.marginRight);
                l.page.marginBottom = number(c, "bottom", l.page.marginBottom);
            } else if (c.name == QLatin1String("group")) {
                l.groups.push_back(group(c));
            } else if (c.name == QLatin1String("band")) {
                const BandKind kind = choice(c, "kind", kBands, BandKind::Detail);
                Band *target = nullptr;
                switch (kind) {
                case BandKind::Title: target = &l.title; break;
                case BandKind::PageHeader: target = &l.pageHeader; break;
                case BandKind::Detail: target = &l.detail; break;
                case BandKind::Summary: target = &l.summary; break;
                case BandKind::PageFooter: target = &l.pageFooter; break;
                // Group header and footer have no member in the layout to go to, so they are
                // refused here. As fail() does not return, target is set by the time it is used.
                default: fail(c.line, QStringLiteral("faixa de grupo fora de um grupo"));
                }
                *target = band(c, kind);
            } else {
                fail(c.line, QStringLiteral("elemento desconhecido: %1").arg(c.name));
            }
        }
        return l;
    }

    Group group(const Node &n) {
        Group g;
        g.name = text(n, "name");
        g.field = text(n, "field");
        g.newPage = flag(n, "newpage", g.newPage);
        g.keepTogether = flag(n, "keeptogether", g.keepTogether);
        g.reprintHeader = flag(n, "reprintheader", g.reprintHeader);
        g.visible = flag(n, "visible", g.visible);
        for (const Node &c : n.children) {
            // Detail serves as the fallback so that a band without a kind is refused by the next
            // test, as neither header nor footer. The braces of choice also apply to other
            // elements: a wrong kind value is reported before a wrong element name.
            const BandKind kind = choice(c, "kind", kBands, BandKind::Detail);
            if (c.name != QLatin1String("band") || (kind != BandKind::GroupHeader && kind != BandKind::GroupFooter))
                fail(c.line, QStringLiteral("elemento inválido num grupo: %1").arg(c.name));
            (kind == BandKind::GroupHeader ? g.header : g.footer) = band(c, kind);
        }
        return g;
    }

    Band band(const Node &n, BandKind kind) {
        Band b(kind);
        b.name = text(n, "name");
        b.height = number(n, "height", b.height);
        b.visible = flag(n, "visible", b.visible);
        b.newPage = flag(n, "newpage", b.newPage);
        b.printOnFirstPage = flag(n, "firstpage", b.printOnFirstPage);
        b.printOnLastPage = flag(n, "lastpage", b.printOnLastPage);
        b.beforePrint = text(n, "beforeprint");
        b.afterPrint = text(n, "afterprint");
        // Any child is taken for a component, so an unknown element name fails there. The order in
        // the file becomes the order in the vector.
        for (const Node &c : n.children)
            b.components.push_back(component(c));
        return b;
    }

    Component component(const Node &n) {
        Component c;
        bool known = false;
        // The element name decides the kind. Without a match there is no fallback, as a component
        // of the wrong kind would silently change the report.
        for (const auto &[k, s] : kKinds) {
            if (n.name == QLatin1String(s)) {
                c.kind = k;
                known = true;
            }
        }
        if (!known)
            fail(n.line, QStringLiteral("componente desconhecido: %1").arg(n.name));
        c.name = text(n, "name");
        c.rect = QRectF(number(n, "x", 0), number(n, "y", 0), number(n, "w", 0), number(n, "h", 0));
        c.visible = flag(n, "visible", c.visible);
        c.font.family = text(n, "font", c.font.family);
        c.font.pointSize = number(n, "size", c.font.pointSize);
        c.font.bold = flag(n, "bold", c.font.bold);
        c.font.italic = flag(n, "italic", c.font.italic);
        c.font.underline = flag(n, "underline", c.font.underline);
        c.align = choice(n, "align", kAligns, c.align);
        c.wordWrap = flag(n, "wrap", c.wordWrap);
        c.stretch = flag(n, "stretch", c.stretch);
        c.pipeline = text(n, "pipeline");
        c.field = text(n, "datafield");
        c.displayFormat = text(n, "format");
        c.blankWhenZero = flag(n, "blankwhenzero", c.blankWhenZero);
        c.keepWhole = flag(n, "keepwhole", c.keepWhole);
        c.mailMerge = flag(n, "mailmerge", c.mailMerge);
        c.shiftRelativeTo = text(n, "shiftrelativeto");
        c.stretchWithParent = flag(n, "stretchwithparent", c.stretchWithParent);
        c.linePosition = choice(n, "lineposition", kLinePositions, c.linePosition);
        c.shape = choice(n, "shapetype", kShapes, c.shape);
        c.penWidth = number(n, "pen", c.penWidth);
        c.stretchImage = flag(n, "stretchimage", c.stretchImage);
        c.keepAspect = flag(n, "keepaspect", c.keepAspect);
        c.centerImage = flag(n, "centerimage", c.centerImage);
        c.function = choice(n, "function", kFunctions, c.function);
        c.scope = choice(n, "scope", kScopes, c.scope);
        c.scopeGroup = text(n, "scopegroup");
        c.onCalc = text(n, "oncalc");
        c.calcOnTraversal = flag(n, "ontraversal", c.calcOnTraversal);
        c.system = choice(n, "systemfield", kSystems, c.system);
        c.border = flag(n, "border", c.border);
        c.subReportKind = choice(n, "subkind", kSubKinds, c.subReportKind);
        // The four fixed names are tested first; whatever remains is treated as a nested component
        // and fails in the recursive call if its name is unknown.
        for (const Node &child : n.children) {
            if (child.name == QLatin1String("text")) {
                c.text = child.text;
            } else if (child.name == QLatin1String("picture")) {
                // White space around the data is trimmed, but inside it a foreign character or a
                // line break makes decoding fail. Without the abort option such characters would
                // be skipped and a damaged picture accepted.
                const auto decoded = QByteArray::fromBase64Encoding(child.text.trimmed().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    fail(child.line, QStringLiteral("figura danificada"));
                c.imageData = *decoded;
            } else if (child.name == QLatin1String("link")) {
                c.masterLinks.push_back({text(child, "detail"), text(child, "master")});
            } else if (child.name == QLatin1String("layout")) {
                c.subReport = Owned<ReportLayout>(layout(child));
            } else {
                c.children.push_back(component(child));
            }
        }
        return c;
    }

    QString m_source;
    int m_elements = 0;
};

// A file that cannot be opened gives no bytes, which kindOf() classes as damaged.
QByteArray head(const QString &fileName, qint64 size) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(size);
}

// Looks past a UTF-8 byte order mark and leading white space. With an XML declaration the root tag
// may follow anywhere in the bytes given, so a long comment that pushes it beyond them makes the
// file count as not ours. This is a prefix test only; the full root name is compared in
// Reader::read().
bool isOurs(const QByteArray &start) {
    QByteArray s = start;
    if (s.startsWith("\xEF\xBB\xBF"))
        s.remove(0, 3);
    s = s.trimmed();
    return s.startsWith("<?xml") ? s.contains("<vesko-report") : s.startsWith("<vesko-report");
}

// The designer used before saved its layouts as a binary component stream or as its text form.
bool isLegacy(const QByteArray &start) {
    // Compared before trimming, because the binary form has its mark at the very first byte, while
    // the text form may have white space ahead of it.
    if (start.startsWith("TPF0"))
        return true;
    const QByteArray s = start.trimmed();
    return s.startsWith("object ") || s.startsWith("inherited ");
}

TemplateKind kindOf(const QByteArray &start) {
    return isOurs(start) ? TemplateKind::Ours : isLegacy(start) ? TemplateKind::Legacy : TemplateKind::Damaged;
}

} // namespace

// Never parses, so a file reported as ours can still fail to load. It looks at the same 512 bytes
// as loadTemplate(), which keeps the two in agreement about the kind.
TemplateKind templateKind(const QString &fileName) {
    if (!QFile::exists(fileName))
        return TemplateKind::Missing;
    return kindOf(head(fileName, 512));
}

QByteArray layoutToXml(const ReportLayout &layout) {
    QByteArray out;
    // The writer keeps a pointer to the local array; as a temporary it is gone before the array is
    // returned.
    Writer(&out).document(layout);
    return out;
}

ReportLayout layoutFromXml(const QByteArray &xml, const QString &source) {
    return Reader(source).read(xml);
}

void saveTemplate(const ReportLayout &layout, const QString &fileName) {
    // The XML is complete in memory before the target file is touched. Errors of the file layer
    // are then turned into ReportError, so callers have a single family of exceptions to catch.
    const QByteArray bytes = layoutToXml(layout);
    try {
        vesko::files::saveWhole(fileName, bytes);
    } catch (const vesko::FileError &e) {
        throw ReportError(e.message());
    }
}

// A file that does not exist fails at opening and raises a plain ReportError, not a kind of its
// own.
ReportLayout loadTemplate(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Não foi possível ler o modelo %1: %2").arg(fileName, file.errorString()));
    if (file.size() > kMaxFileSize)
        throw ReportError(QStringLiteral("Modelo de relatório inválido: %1: arquivo grande demais").arg(fileName));
    const QByteArray bytes = file.readAll();
    switch (kindOf(bytes.left(512))) {
    case TemplateKind::Legacy:
        throw LegacyTemplateError(
            QStringLiteral("O modelo %1 é de um formato anterior e não pode ser lido").arg(fileName));
    case TemplateKind::Damaged:
        throw ReportError(QStringLiteral("Modelo de relatório danificado: %1 não é um layout do programa "
                                         "nem de uma versão anterior")
                              .arg(fileName));
    // Only our own format gets here: kindOf() has no other result left, and a missing file was
    // dealt with above.
    default:
        break;
    }
    return layoutFromXml(bytes, fileName);
}

bool layoutsEqual(const ReportLayout &a, const ReportLayout &b) {
    // The file says every property, defaults aside, so equal files mean equal layouts.
    return layoutToXml(a) == layoutToXml(b);
}

} // namespace vesko::report
