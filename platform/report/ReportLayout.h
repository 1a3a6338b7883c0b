#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vesko::report {

// A report layout is plain data: bands of positioned components, groups, page setup, and the names of
// the handlers and pipelines it refers to. A built-in layout is C++ code that fills this structure; a
// user template read from a file will fill the same structure by name, so everything a layout says
// lives here and nothing in it points at code. Measurements are millimetres from the band's top-left
// corner (the left page margin); font sizes and pen widths are points.

struct ReportLayout;

// Owns one value and copies it deeply, so that a component holding a sub-report stays plain data.
template <class T> class Owned {
public:
    Owned() = default;
    explicit Owned(T value) : m_ptr(std::make_unique<T>(std::move(value))) {}
    Owned(const Owned &o) : m_ptr(o.m_ptr ? std::make_unique<T>(*o.m_ptr) : nullptr) {}
    Owned(Owned &&) noexcept = default;
    Owned &operator=(const Owned &o) {
        if (this != &o)
            m_ptr = o.m_ptr ? std::make_unique<T>(*o.m_ptr) : nullptr;
        return *this;
    }
    Owned &operator=(Owned &&) noexcept = default;
    ~Owned() = default;

    explicit operator bool() const { return bool(m_ptr); }
    T *get() const { return m_ptr.get(); }
    T &operator*() const { return *m_ptr; }
    T *operator->() const { return m_ptr.get(); }

private:
    std::unique_ptr<T> m_ptr;
};

enum class Paper { Letter, A4 }; // Letter is the "Carta" of the suite's templates
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 6.35;
    double marginTop = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    QSizeF size() const; // millimetres, as oriented
    double printableWidth() const { return size().width() - marginLeft - marginRight; }
};

struct TextFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFont &) const = default;
};

enum class Align { Left, Center, Right, Justify };

enum class ComponentKind {
    Label,          // fixed text (its text may be changed before or while printing)
    Memo,           // text that wraps and stretches; fixed, or from a field when field is set
    DataField,      // a field of a pipeline through the display format
    Variable,       // a value computed by a named handler each time its band prints
    Calc,           // sum, count, minimum, maximum or average of a field over a group, the report or a page
    SystemVariable, // page number, page count, "Página x de y", date and time of printing
    Image,          // a picture held in the layout or read from a blob field
    Line,
    Shape,
    Region,   // a container whose children move and hide together
    SubReport, // a report inside a band: flowing beside other content, or a section on pages of its own
    // Formatted text: fixed RTF held in text; or a field (RTF when the value begins "{\rtf", else plain
    // text); with mailMerge every "<FIELD>" of it takes that field of the band's record. Wraps to its
    // width, stretches its band and breaks across pages between lines.
    RichText
};

enum class LinePosition { Top, Bottom, Left, Right };
enum class ShapeType { Rectangle, RoundedRectangle, Ellipse };
enum class CalcFunction { Sum, Count, Minimum, Maximum, Average };
// Which records a calculation covers, or when a variable starts again from nothing.
//  Auto: by the band (group band: that group; detail: running over the report; title and summary:
//  the report; page bands: the page). Group: the named group (scopeGroup). Report. Page.
enum class Scope { Auto, Report, Group, Page };
enum class SystemField { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
enum class SubReportKind { Child, Section };

struct MasterLink {
    QString detailField;
    QString masterField;
};

struct Component {
    ComponentKind kind = ComponentKind::Label;
    QString name;
    QRectF rect;
    bool visible = true;

    // Texts.
    QString text; // labels and memos; for PageNofM the pattern with %1 and %2
    TextFont font;
    Align align = Align::Left;
    bool wordWrap = false;
    bool stretch = false; // grows (and lets its band grow, across pages) to hold all its lines
    QString pipeline;     // empty: the pipeline of the band being printed
    QString field;
    QString displayFormat;
    bool blankWhenZero = false;
    // The name of an entity, a unit or a creditor: never cut, as a number is not. Too wide for its box,
    // it is set smaller down to the legible minimum, then grows into the blank space beside it, then
    // wraps (onto as many lines as it needs); what is placed below it moves down with shiftRelativeTo.
    bool keepWhole = false;
    bool mailMerge = false; // rich text: "<FIELD>" placeholders filled from the band's record

    // Placed below the named component of the same band when that one grows (keeps the design gap).
    QString shiftRelativeTo;
    // Lines and shapes that follow the height of their band as it grows.
    bool stretchWithParent = false;

    LinePosition linePosition = LinePosition::Top;
    ShapeType shape = ShapeType::Rectangle;
    double penWidth = 0.75;

    QByteArray imageData; // a picture of the layout itself; a blob field is named by pipeline/field
    bool stretchImage = true;
    bool keepAspect = true;
    bool centerImage = false;

    CalcFunction function = CalcFunction::Sum;
    Scope scope = Scope::Auto;
    QString scopeGroup;

    QString onCalc;               // variables: the handler's name
    bool calcOnTraversal = false; // variables: computed on every record, not only when their band prints

    SystemField system = SystemField::PageNumber;

    std::vector<Component> children; // regions
    bool border = false;             // regions: draw the outline

    SubReportKind subReportKind = SubReportKind::Child;
    Owned<ReportLayout> subReport;
    std::vector<MasterLink> masterLinks; // child rows are those whose detail fields equal the master's
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    explicit Band(BandKind k = BandKind::Detail) : kind(k) {}

    BandKind kind;
    QString name;
    double height = 0;
    bool visible = true;
    bool newPage = false;         // title: the report goes on on a new page; summary: starts one
    bool printOnFirstPage = true; // page header and footer
    bool printOnLastPage = true;  // page footer
    QString beforePrint;          // handler names
    QString afterPrint;
    std::vector<Component> components;

    Component &add(Component c);
    bool isEmpty() const { return height <= 0 && components.empty(); }
};

struct Group {
    QString name;
    QString field;              // of the report's pipeline; a new group starts when its value changes
    bool newPage = false;       // every group after the first starts a page
    bool keepTogether = false;  // moved whole to the next page when it would break but fits on one
    bool reprintHeader = false; // the header prints again at the top of each page the group goes on to
    bool visible = true;        // hidden: header and footer are left out, records still print
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
};

// What a report whose pipeline has no records prints.
enum class NoDataBehaviour { BlankReport, BlankPage, NoPages };

struct ReportLayout {
    QString name;
    PageSetup page;
    QString pipeline; // empty: the report has no data and its detail prints once
    Band title{BandKind::Title};
    Band pageHeader{BandKind::PageHeader};
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};
    std::vector<Group> groups; // outermost first
    NoDataBehaviour noData = NoDataBehaviour::BlankReport;
    QString beforePrint; // handler run at the start of every printing

    Group &addGroup(const QString &groupName, const QString &breakField);

    // Searches every band, group, region and sub-report; nullptr when absent.
    Component *find(const QString &componentName);
    const Component *find(const QString &componentName) const;
    Group *group(const QString &groupName);
    Band *band(const QString &bandName);

    // Every band of this layout (not of its sub-reports), in printing order.
    void forEachBand(const std::function<void(Band &)> &fn);
};

// Marks the named components (searched as ReportLayout::find does) as names of entities, units or
// creditors, never cut. A name the layout does not hold raises ReportError: a component renamed later
// must not go back to being cut unseen.
void markNames(ReportLayout &layout, const QStringList &componentNames);

// Builders for the built-in layouts; each returns a component to add to a band.
TextFont font(double pointSize, bool bold = false, bool italic = false);
Component label(const QString &name, QRectF rect, const QString &text, TextFont f = {},
                Align a = Align::Left);
Component memo(const QString &name, QRectF rect, const QString &text, TextFont f = {}, Align a = Align::Left);
Component dataField(const QString &name, QRectF rect, const QString &field, const QString &format = {},
                    Align a = Align::Left, TextFont f = {});
Component calc(const QString &name, QRectF rect, const QString &field, const QString &format = {},
               CalcFunction fn = CalcFunction::Sum, Align a = Align::Right, TextFont f = {});
Component variable(const QString &name, QRectF rect, const QString &onCalc, const QString &format = {},
                   Align a = Align::Left, TextFont f = {});
Component systemField(const QString &name, QRectF rect, SystemField which, const QString &format = {},
                      Align a = Align::Left, TextFont f = {});
Component image(const QString &name, QRectF rect, const QByteArray &data);
Component dbImage(const QString &name, QRectF rect, const QString &pipeline, const QString &field);
Component line(const QString &name, QRectF rect, LinePosition position = LinePosition::Top,
               double penWidth = 0.75);
Component shape(const QString &name, QRectF rect, ShapeType type = ShapeType::Rectangle,
                double penWidth = 0.75);
Component region(const QString &name, QRectF rect, std::vector<Component> children = {});
Component subReport(const QString &name, QRectF rect, ReportLayout child,
                    SubReportKind kind = SubReportKind::Child);

} // namespace vesko::report
