#include "platform/report/Paginator.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportError.h"
#include "platform/report/RichTextLayout.h"
#include "platform/report/TextMeasurer.h"
#include "platform/sys/Currency.h"
#include "platform/sys/Errors.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <tuple>
#include <map>
#include <optional>

namespace vesko::report {

namespace {

constexpr double kEps = 0.001;
constexpr double kUnlimited = 1e9;

// The rows of a traversed pipeline, read once per printing so that groups can look ahead and a
// group kept together can be laid out again.
struct Snapshot {
    QString pipeline;
    QHash<QString, int> index; // upper-cased field name -> column
    std::vector<QVariantList> rows;

    int column(const QString &field) const { return index.value(field.toUpper(), -1); }
    int requireColumn(const QString &field) const {
        const int c = column(field);
        if (c < 0)
            throw ReportError(QStringLiteral("Campo \"%1\" não encontrado em \"%2\"").arg(field, pipeline));
        return c;
    }
};

// Running totals of one field over the rows of a frame: entry k covers positions [0, k).
struct Totals {
    struct Entry {
        Currency exact;
        double approx = 0;
        qint64 values = 0; // non-null numeric values
    };
    std::vector<Entry> prefix;
    bool hasDouble = false;
    bool hasCurrency = false;
};

struct GroupInstance {
    int level = 0;
    int begin = 0;
    int end = 0;
    bool headerDone = false;
};

struct Frame {
    ReportLayout *layout = nullptr;
    QString pipeline;
    const Snapshot *data = nullptr; // nullptr: no pipeline, the detail prints once
    std::vector<int> rows;          // snapshot rows, in printing order
    int pos = -1;                   // position in rows of the current record
    std::vector<GroupInstance> groups;
    Frame *parent = nullptr;
    QHash<QString, Totals> totals;

    int count() const { return data ? int(rows.size()) : 0; }
    QVariant at(int p, int column) const { return data->rows[size_t(rows[size_t(p)])][column]; }
    QVariant value(const QString &field) const {
        if (!data)
            return {};
        const int col = data->requireColumn(field);
        if (pos < 0 || pos >= int(rows.size()))
            return {};
        return at(pos, col);
    }
};

struct BandScope {
    BandKind kind = BandKind::Detail;
    int level = -1;
    int begin = 0;
    int end = 0;
};

struct Piece {
    double height = 0;
    std::vector<Box> boxes; // x in band coordinates, y from the piece's top
};

struct Flow {
    Component *component = nullptr;
    std::vector<Piece> pieces;
    std::vector<Piece> repeat; // printed again at the top of every further page (sub-report headers)
};

struct Fragment {
    double height = 0;
    std::vector<Box> boxes;
};

struct BandLayout {
    bool needsNewPage = false;
    std::vector<Fragment> fragments;
};

void translate(Box &b, double dx, double dy) {
    b.rect.translate(dx, dy);
    if (b.kind == BoxKind::Line)
        b.line.translate(dx, dy);
}

// Where the bands of a traversal go: onto pages, or into the pieces of a sub-report that flows
// inside a band of its parent.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void beginFrame(Frame &) {}
    virtual void emitBand(Band &band, const BandScope &scope) = 0;
    virtual bool atTop() const { return true; }
    virtual void newPage() {}
    virtual void rowPrinted(int) {}
};

class Run;

class FlowSink final : public Sink {
public:
    FlowSink(Run &run, double x) : m_run(run), m_x(x) {}
    void beginFrame(Frame &frame) override;
    void emitBand(Band &band, const BandScope &scope) override;

    std::vector<Piece> pieces;
    std::vector<Piece> repeat;

private:
    std::optional<Piece> layOut(Band &band);
    Run &m_run;
    double m_x;
};

class Run final : public PrintContext, public Sink {
public:
    explicit Run(Report &report) : m_report(report) {}
    ReportDocument execute();

    // PrintContext
    QVariant value(const QString &field) const override { return fieldValue(QString(), field); }
    QVariant value(const QString &pipeline, const QString &field) const override {
        return fieldValue(pipeline, field);
    }
    int recordCount() const override { return m_frame ? m_frame->count() : 0; }
    int pageNumber() const override { return std::max(1, pagesSoFar()); }
    Component &component(const QString &name) override;
    Group &group(const QString &name) override;
    Band *band() override { return m_band; }
    QVariant variable(const QString &name) const override { return m_variables.value(name.toUpper()); }
    Report &report() override { return m_report; }

    // Sink: the pages.
    void emitBand(Band &band, const BandScope &scope) override;
    bool atTop() const override { return m_cursorY <= m_bodyTopFresh + kEps; }
    void newPage() override;
    void rowPrinted(int pos) override { m_pageRows.push_back({m_frame, pos}); }

    // Shared with the flowing sub-reports.
    bool prepare(Band &band, const BandScope &scope);
    void runHandler(const QString &name);
    BandLayout layoutBand(Band &band, double avail0, double availNext, bool top) {
        return layoutComponents(band.components, band.height, avail0, availNext, top, 0);
    }
    void traverse(Frame &frame, Sink &sink);

private:
    struct Context {
        Frame *frame;
        Band *band;
        BandScope scope;
    };
    class ContextGuard {
    public:
        explicit ContextGuard(Run &r) : m_run(r), m_saved{r.m_frame, r.m_band, r.m_scope} {}
        ~ContextGuard() {
            m_run.m_frame = m_saved.frame;
            m_run.m_band = m_saved.band;
            m_run.m_scope = m_saved.scope;
        }

    private:
        Run &m_run;
        Context m_saved;
    };
    struct Decoration {
        ReportLayout *layout = nullptr;
        Frame *frame = nullptr;
    };
    struct Checkpoint {
        size_t pages = 0;
        size_t boxes = 0;
        double cursorY = 0;
        double bodyTopFresh = 0;
        double bodyBottom = 0;
        QHash<QString, QVariant> variables;
        std::vector<std::pair<Frame *, int>> pageRows;
        Decoration pageDecoration;
        bool pendingNewPage = false;
        bool pageFinished = false;
    };

    // Traversal.
    void traverseLevel(Frame &f, Sink &sink, int level, int begin, int end);
    void printGroup(Frame &f, Sink &sink, int level, int begin, int end, bool first);
    bool sameGroup(const Frame &f, int level, int a, int b) const;
    Frame makeFrame(ReportLayout &layout, Frame *parent, const std::vector<MasterLink> &links);
    const Snapshot &snapshot(const QString &pipeline);

    // Pages.
    // A page is packed into the document once it is finished and no group kept together can take it
    // back; until then it is laid out here, where the boxes of the group can still be taken off it.
    int pagesSoFar() const { return m_doc.pageCount() + int(m_live.size()); }
    Page &currentPage() { return m_live.back(); }
    const Page &currentPage() const { return m_live.back(); }
    void packFinishedPages();
    class KeepLive;
    void placeBand(Band &band);
    void placeFragment(const Fragment &frag, double y);
    void placeDecoration(Band &band, const BandScope &scope, double y, bool advance);
    void finishPage();
    void reprintGroupHeaders();
    void runSections(Band &band);
    double footerReserve(size_t pageIndex) const;
    Checkpoint checkpoint() const;
    void restore(const Checkpoint &cp);

    // Bands and components.
    BandLayout layoutComponents(std::vector<Component> &comps, double designHeight, double avail0,
                                double availNext, bool top, double x0);
    Flow buildFlow(Component &c, double x0);
    void textFlow(Component &c, const QRectF &r, Flow &flow);
    void imageFlow(Component &c, const QRectF &r, Flow &flow);
    void richFlow(Component &c, const QRectF &r, Flow &flow);
    void regionFlow(Component &c, double x0, Flow &flow);
    void childFlow(Component &c, double x0, Flow &flow);
    Box textBox(const Component &c, const QRectF &rect, const QString &text) const;
    void fitLine(const Component &c, Box b, Piece &piece);
    std::pair<double, double> blankBeside(const Component &c, const QRectF &rect) const;
    TextFont fittingFont(const Component &c, const QString &text, const QRectF &r);
    void cutWithMark(Box &b);
    void noteOverflow(const QString &component, const QString &text, const char *what);
    QString resolveText(Component &c, QVariant *raw, DeferredText *deferred);
    QVariant fieldValue(const QString &pipeline, const QString &field) const;
    QVariant computeCalc(const Component &c);
    Totals &totalsOf(Frame &f, const QString &field);
    QImage decodeImage(const QByteArray &bytes);

    // Variables.
    void collectVariables(std::vector<Component> &list, ReportLayout *owner);
    void calcVariable(Component &c);
    void calcBandVariables(std::vector<Component> &list);
    void calcTraversalVariables(Frame &f);
    void resetVariables(Scope scope, const QString &groupName);

    Report &m_report;
    ReportLayout m_work;
    QHash<QString, Component *> m_components;
    std::map<QString, std::unique_ptr<Snapshot>> m_snapshots;
    QHash<QString, QVariant> m_variables;
    std::vector<std::pair<Component *, ReportLayout *>> m_variableComponents;
    QHash<QByteArray, QImage> m_images;
    TextMeasurer m_measurer;
    QDateTime m_printTime;

    Frame *m_frame = nullptr;
    Band *m_band = nullptr;
    BandScope m_scope;
    // The components laid out beside the one being measured, and their band's left edge: the blank
    // space a number too wide for its box may grow into.
    const std::vector<Component> *m_siblings = nullptr;
    double m_siblingsX0 = 0;

    ReportDocument m_doc;
    std::vector<Page> m_live;           // the pages after those packed into m_doc
    std::vector<int> m_keptPages;        // the first page each group kept together may take back
    QSizeF m_pageSize;
    double m_cursorY = 0;
    double m_bodyTopFresh = 0;
    double m_bodyBottom = 0;
    std::vector<Decoration> m_decorations;
    std::vector<Frame *> m_pagedFrames;
    Decoration m_pageDecoration;
    std::vector<std::pair<Frame *, int>> m_pageRows;
    bool m_pendingNewPage = false;
    bool m_pageFinished = false;
    bool m_lastPage = false;

    friend class FlowSink;
};

// While a group kept together is laid out, the page it started on and those after it stay unpacked:
// a group that breaks is taken off them and laid out again on a new page.
class Run::KeepLive {
public:
    KeepLive(Run &run, int firstPage) : m_run(run) { m_run.m_keptPages.push_back(firstPage); }
    ~KeepLive() { m_run.m_keptPages.pop_back(); }
    KeepLive(const KeepLive &) = delete;
    KeepLive &operator=(const KeepLive &) = delete;

private:
    Run &m_run;
};

// ---- FlowSink --------------------------------------------------------------------------------------

std::optional<Piece> FlowSink::layOut(Band &band) {
    if (band.isEmpty())
        return std::nullopt;
    BandLayout bl = m_run.layoutBand(band, kUnlimited, kUnlimited, true);
    Piece p;
    p.height = bl.fragments.front().height;
    p.boxes = std::move(bl.fragments.front().boxes);
    for (Box &b : p.boxes)
        translate(b, m_x, 0);
    return p;
}

void FlowSink::beginFrame(Frame &frame) {
    Band &header = frame.layout->pageHeader;
    if (!m_run.prepare(header, {BandKind::PageHeader, -1, 0, frame.count()}))
        return;
    if (auto p = layOut(header)) {
        pieces.push_back(*p);
        repeat.push_back(std::move(*p));
    }
    m_run.runHandler(header.afterPrint);
}

void FlowSink::emitBand(Band &band, const BandScope &scope) {
    if (!m_run.prepare(band, scope))
        return;
    if (auto p = layOut(band))
        pieces.push_back(std::move(*p));
    m_run.runHandler(band.afterPrint);
}

// ---- Run: set-up -----------------------------------------------------------------------------------

ReportDocument Run::execute() {
    m_work = m_report.layout;
    m_work.forEachBand([&](Band &b) {
        std::function<void(std::vector<Component> &)> index = [&](std::vector<Component> &list) {
            for (Component &c : list) {
                if (!c.name.isEmpty())
                    m_components.insert(c.name.toUpper(), &c);
                index(c.children);
                if (c.subReport)
                    c.subReport->forEachBand([&](Band &inner) { index(inner.components); });
            }
        };
        index(b.components);
        collectVariables(b.components, &m_work);
    });
    m_printTime = m_report.printTime.isValid() ? m_report.printTime : QDateTime::currentDateTime();
    m_pageSize = m_work.page.size();
    m_doc.name = m_work.name;

    runHandler(m_work.beforePrint); // may reopen the pipelines, so before they are read
    Frame main = makeFrame(m_work, nullptr, {});
    if (main.data && main.rows.empty() && m_work.noData != NoDataBehaviour::BlankReport) {
        if (m_work.noData == NoDataBehaviour::BlankPage)
            m_doc.appendPage(Page{m_pageSize, {}});
        return std::move(m_doc);
    }
    m_decorations.push_back({&m_work, &main});
    m_pagedFrames.push_back(&main);
    m_frame = &main;
    newPage();
    traverse(main, *this);
    if (!m_pageFinished) {
        m_lastPage = true;
        finishPage();
    }
    for (const Page &p : m_live)
        m_doc.appendPage(p);
    m_live.clear();
    return std::move(m_doc);
}

void Run::collectVariables(std::vector<Component> &list, ReportLayout *owner) {
    for (Component &c : list) {
        if (c.kind == ComponentKind::Variable)
            m_variableComponents.push_back({&c, owner});
        collectVariables(c.children, owner);
        if (c.subReport) {
            ReportLayout *inner = c.subReport.get();
            inner->forEachBand([&](Band &b) { collectVariables(b.components, inner); });
        }
    }
}

const Snapshot &Run::snapshot(const QString &pipeline) {
    const QString key = pipeline.toUpper();
    auto it = m_snapshots.find(key);
    if (it != m_snapshots.end())
        return *it->second;
    ReportDataSource *source = m_report.dataSource(pipeline);
    if (!source)
        throw ReportError(QStringLiteral("Fonte de dados \"%1\" não encontrada no relatório").arg(pipeline));
    auto snap = std::make_unique<Snapshot>();
    snap->pipeline = pipeline;
    const int n = source->fieldCount();
    for (int i = 0; i < n; ++i)
        snap->index.insert(source->fieldName(i).toUpper(), i);
    for (source->first(); !source->eof(); source->next()) {
        QVariantList row = source->row();
        if (row.size() != n) // resizing a row the source shares would copy it
            row.resize(n);
        snap->rows.push_back(std::move(row));
    }
    return *m_snapshots.emplace(key, std::move(snap)).first->second;
}

Frame Run::makeFrame(ReportLayout &layout, Frame *parent, const std::vector<MasterLink> &links) {
    Frame f;
    f.layout = &layout;
    f.parent = parent;
    f.pipeline = layout.pipeline;
    if (layout.pipeline.isEmpty()) {
        f.rows = {0};
        return f;
    }
    f.data = &snapshot(layout.pipeline);
    std::vector<std::pair<int, QVariant>> wanted;
    for (const MasterLink &l : links)
        wanted.push_back(
            {f.data->requireColumn(l.detailField), parent ? parent->value(l.masterField) : QVariant()});
    for (int i = 0; i < int(f.data->rows.size()); ++i) {
        bool match = true;
        for (const auto &[col, v] : wanted)
            match = match && f.data->rows[size_t(i)][col] == v;
        if (match)
            f.rows.push_back(i);
    }
    return f;
}

Component &Run::component(const QString &name) {
    if (Component *c = m_components.value(name.toUpper(), nullptr))
        return *c;
    throw ReportError(QStringLiteral("Componente \"%1\" não encontrado no relatório").arg(name));
}

Group &Run::group(const QString &name) {
    if (Group *g = m_work.group(name))
        return *g;
    throw ReportError(QStringLiteral("Grupo \"%1\" não encontrado no relatório").arg(name));
}

void Run::runHandler(const QString &name) {
    if (name.isEmpty())
        return;
    const BandHandler *h = m_report.handler(name);
    if (!h)
        throw ReportError(QStringLiteral("Rotina \"%1\" do relatório não encontrada").arg(name));
    (*h)(*this);
}

bool Run::prepare(Band &band, const BandScope &scope) {
    m_band = &band;
    m_scope = scope;
    calcBandVariables(band.components);
    runHandler(band.beforePrint);
    return band.visible;
}

// ---- Run: variables --------------------------------------------------------------------------------

void Run::calcVariable(Component &c) {
    if (c.onCalc.isEmpty())
        return;
    const CalcHandler *h = m_report.calcHandler(c.onCalc);
    if (!h)
        throw ReportError(
            QStringLiteral("Rotina de cálculo \"%1\" do relatório não encontrada").arg(c.onCalc));
    const QString key = c.name.toUpper();
    QVariant v = m_variables.value(key);
    (*h)(*this, v);
    m_variables.insert(key, v);
}

void Run::calcBandVariables(std::vector<Component> &list) {
    for (Component &c : list) {
        if (c.kind == ComponentKind::Variable && !c.calcOnTraversal)
            calcVariable(c);
        calcBandVariables(c.children);
    }
}

void Run::calcTraversalVariables(Frame &f) {
    for (auto &[c, owner] : m_variableComponents) {
        if (owner == f.layout && c->calcOnTraversal)
            calcVariable(*c);
    }
}

void Run::resetVariables(Scope scope, const QString &groupName) {
    for (auto &[c, owner] : m_variableComponents) {
        if (c->scope == scope &&
            (scope != Scope::Group || c->scopeGroup.compare(groupName, Qt::CaseInsensitive) == 0))
            m_variables.remove(c->name.toUpper());
    }
}

// ---- Run: traversal --------------------------------------------------------------------------------

void Run::traverse(Frame &frame, Sink &sink) {
    ContextGuard guard(*this);
    m_frame = &frame;
    sink.beginFrame(frame);
    ReportLayout &layout = *frame.layout;
    const int n = int(frame.rows.size());
    const bool noRows = n == 0;
    if (noRows && layout.noData != NoDataBehaviour::BlankReport)
        return;
    frame.pos = noRows ? -1 : 0;
    sink.emitBand(layout.title, {BandKind::Title, -1, 0, n});
    if (layout.title.newPage && layout.title.visible && !layout.title.isEmpty())
        sink.newPage();
    if (!noRows)
        traverseLevel(frame, sink, 0, 0, n);
    frame.pos = noRows ? -1 : n - 1;
    if (layout.summary.newPage && layout.summary.visible && !layout.summary.isEmpty() && !sink.atTop())
        sink.newPage();
    sink.emitBand(layout.summary, {BandKind::Summary, -1, 0, n});
}

bool Run::sameGroup(const Frame &f, int level, int a, int b) const {
    const QString &field = f.layout->groups[size_t(level)].field;
    if (field.isEmpty() || !f.data)
        return true;
    const int col = f.data->requireColumn(field);
    return f.at(a, col) == f.at(b, col);
}

void Run::traverseLevel(Frame &f, Sink &sink, int level, int begin, int end) {
    ReportLayout &layout = *f.layout;
    if (level >= int(layout.groups.size())) {
        for (int p = begin; p < end; ++p) {
            f.pos = p;
            m_scope = {BandKind::Detail, level, p, p + 1};
            calcTraversalVariables(f);
            sink.emitBand(layout.detail, {BandKind::Detail, level, p, p + 1});
            sink.rowPrinted(p);
        }
        return;
    }
    bool first = true;
    for (int p = begin; p < end;) {
        int q = p + 1;
        while (q < end && sameGroup(f, level, q - 1, q))
            ++q;
        printGroup(f, sink, level, p, q, first);
        first = false;
        p = q;
    }
}

void Run::printGroup(Frame &f, Sink &sink, int level, int begin, int end, bool first) {
    Group &g = f.layout->groups[size_t(level)];
    const bool paging = &sink == static_cast<Sink *>(this);
    if (!g.visible) {
        f.groups.push_back({level, begin, end, true});
        resetVariables(Scope::Group, g.name);
        traverseLevel(f, sink, level + 1, begin, end);
        f.groups.pop_back();
        return;
    }
    if (g.newPage && !first && paging && !atTop())
        newPage();
    std::optional<Checkpoint> cp;
    std::optional<KeepLive> keep;
    if (g.keepTogether && paging && !atTop()) {
        cp = checkpoint();
        keep.emplace(*this, int(cp->pages) - 1);
    }
    for (int attempt = 0;; ++attempt) {
        f.groups.push_back({level, begin, end, false});
        resetVariables(Scope::Group, g.name);
        f.pos = begin;
        sink.emitBand(g.header, {BandKind::GroupHeader, level, begin, end});
        f.groups.back().headerDone = true;
        traverseLevel(f, sink, level + 1, begin, end);
        f.pos = end - 1;
        sink.emitBand(g.footer, {BandKind::GroupFooter, level, begin, end});
        f.groups.pop_back();
        if (cp && attempt == 0 && size_t(pagesSoFar()) > cp->pages) {
            // The group broke across pages though it did not start at the top of one: lay it out
            // again from the top of the next page.
            restore(*cp);
            newPage();
            continue;
        }
        break;
    }
}

// ---- Run: pages ------------------------------------------------------------------------------------

void Run::emitBand(Band &band, const BandScope &scope) {
    if (!prepare(band, scope))
        return;
    if (!band.isEmpty()) {
        if (m_pendingNewPage) {
            m_pendingNewPage = false;
            newPage();
        }
        placeBand(band);
    }
    runSections(band);
    runHandler(band.afterPrint);
}

void Run::placeBand(Band &band) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        BandLayout bl = layoutBand(band, m_bodyBottom - m_cursorY, m_bodyBottom - m_bodyTopFresh, atTop());
        if (bl.needsNewPage) {
            newPage();
            continue;
        }
        for (size_t k = 0; k < bl.fragments.size(); ++k) {
            if (k > 0)
                newPage();
            placeFragment(bl.fragments[k], m_cursorY);
            m_cursorY += bl.fragments[k].height;
        }
        return;
    }
}

void Run::placeFragment(const Fragment &frag, double y) {
    auto &boxes = currentPage().boxes;
    for (Box b : frag.boxes) {
        translate(b, m_work.page.marginLeft, y);
        boxes.push_back(std::move(b));
    }
}

void Run::placeDecoration(Band &band, const BandScope &scope, double y, bool advance) {
    if (!prepare(band, scope))
        return;
    if (!band.isEmpty()) {
        BandLayout bl = layoutBand(band, kUnlimited, kUnlimited, true);
        placeFragment(bl.fragments.front(), y);
        if (advance)
            m_cursorY += bl.fragments.front().height;
    }
    runHandler(band.afterPrint);
}

double Run::footerReserve(size_t pageIndex) const {
    const Band &footer = m_pageDecoration.layout->pageFooter;
    if (footer.isEmpty() || (pageIndex == 0 && !footer.printOnFirstPage))
        return 0;
    return footer.height;
}

void Run::newPage() {
    ContextGuard guard(*this);
    if (pagesSoFar() > 0 && !m_pageFinished)
        finishPage();
    packFinishedPages();
    m_pageFinished = false;
    m_pendingNewPage = false; // this page is the one a finished section asked for
    m_live.push_back(Page{m_pageSize, {}});
    const size_t index = size_t(pagesSoFar()) - 1;
    m_pageDecoration = m_decorations.back();
    m_pageRows.clear();
    resetVariables(Scope::Page, QString());
    m_cursorY = m_work.page.marginTop;
    m_bodyTopFresh = m_cursorY;
    m_bodyBottom = m_pageSize.height() - m_work.page.marginBottom - footerReserve(index);
    Band &header = m_pageDecoration.layout->pageHeader;
    if (index > 0 || header.printOnFirstPage) {
        m_frame = m_pageDecoration.frame;
        placeDecoration(header, {BandKind::PageHeader, -1, 0, m_frame->count()}, m_cursorY, true);
    }
    reprintGroupHeaders();
    m_bodyTopFresh = m_cursorY;
}

void Run::reprintGroupHeaders() {
    Frame *f = m_pagedFrames.back();
    for (const GroupInstance &gi : f->groups) {
        Group &g = f->layout->groups[size_t(gi.level)];
        if (!gi.headerDone || !g.reprintHeader || !g.visible)
            continue;
        m_frame = f;
        const int savedPos = f->pos;
        f->pos = gi.begin;
        placeDecoration(g.header, {BandKind::GroupHeader, gi.level, gi.begin, gi.end}, m_cursorY, true);
        f->pos = savedPos;
    }
}

void Run::finishPage() {
    ContextGuard guard(*this);
    Band &footer = m_pageDecoration.layout->pageFooter;
    const size_t index = size_t(pagesSoFar()) - 1;
    m_pageFinished = true;
    if (footer.isEmpty() || (index == 0 && !footer.printOnFirstPage) ||
        (m_lastPage && !footer.printOnLastPage))
        return;
    m_frame = m_pageDecoration.frame;
    const double y = m_pageSize.height() - m_work.page.marginBottom - footer.height;
    placeDecoration(footer, {BandKind::PageFooter, -1, 0, m_frame->count()}, y, false);
}

void Run::runSections(Band &band) {
    for (Component &c : band.components) {
        if (c.kind != ComponentKind::SubReport || c.subReportKind != SubReportKind::Section || !c.visible ||
            !c.subReport)
            continue;
        ReportLayout &layout = *c.subReport;
        Frame child = makeFrame(layout, m_frame, c.masterLinks);
        const bool ownDecoration = !layout.pageHeader.isEmpty() || !layout.pageFooter.isEmpty();
        if (ownDecoration)
            m_decorations.push_back({&layout, &child});
        m_pagedFrames.push_back(&child);
        if (m_pendingNewPage || !atTop()) {
            m_pendingNewPage = false;
            newPage();
        }
        traverse(child, *this);
        // The section's last page is closed with its own footer while its frame still exists; the
        // parent goes on on a new page.
        finishPage();
        m_pendingNewPage = true;
        m_pagedFrames.pop_back();
        if (ownDecoration)
            m_decorations.pop_back();
    }
}

Run::Checkpoint Run::checkpoint() const {
    Checkpoint cp;
    cp.pages = size_t(pagesSoFar());
    cp.boxes = m_live.empty() ? 0 : currentPage().boxes.size();
    cp.cursorY = m_cursorY;
    cp.bodyTopFresh = m_bodyTopFresh;
    cp.bodyBottom = m_bodyBottom;
    cp.variables = m_variables;
    cp.pageRows = m_pageRows;
    cp.pageDecoration = m_pageDecoration;
    cp.pendingNewPage = m_pendingNewPage;
    cp.pageFinished = m_pageFinished;
    return cp;
}

void Run::restore(const Checkpoint &cp) {
    m_live.resize(cp.pages - size_t(m_doc.pageCount()), Page{m_pageSize, {}});
    auto &boxes = currentPage().boxes;
    boxes.erase(boxes.begin() + qsizetype(cp.boxes), boxes.end());
    m_cursorY = cp.cursorY;
    m_bodyTopFresh = cp.bodyTopFresh;
    m_bodyBottom = cp.bodyBottom;
    m_variables = cp.variables;
    m_pageRows = cp.pageRows;
    m_pageDecoration = cp.pageDecoration;
    m_pendingNewPage = cp.pendingNewPage;
    m_pageFinished = cp.pageFinished;
}

// Every page before the current one is finished; those before the first page a group kept together
// may take back are packed.
void Run::packFinishedPages() {
    int keepFrom = pagesSoFar();
    for (int k : m_keptPages)
        keepFrom = std::min(keepFrom, k);
    const int packable = keepFrom - m_doc.pageCount();
    if (packable <= 0)
        return;
    for (int i = 0; i < packable; ++i)
        m_doc.appendPage(m_live[size_t(i)]);
    m_live.erase(m_live.begin(), m_live.begin() + packable);
}

// ---- Run: laying out a band ------------------------------------------------------------------------

BandLayout Run::layoutComponents(std::vector<Component> &comps, double designHeight, double avail0,
                                 double availNext, bool top, double x0) {
    struct Entry {
        Flow flow;
        bool done = false;
        bool busy = false;
        int endFrag = 0;
        double endY = 0;
    };
    std::vector<Entry> entries;
    std::vector<Component *> stretchers;
    double designBottom = 0;
    const auto savedSiblings = std::make_pair(m_siblings, m_siblingsX0);
    m_siblings = &comps;
    m_siblingsX0 = x0;
    for (Component &c : comps) {
        if (!c.visible || (c.kind == ComponentKind::SubReport && c.subReportKind == SubReportKind::Section))
            continue;
        designBottom = std::max(designBottom, c.rect.bottom());
        if ((c.kind == ComponentKind::Line || c.kind == ComponentKind::Shape) && c.stretchWithParent) {
            stretchers.push_back(&c);
            continue;
        }
        entries.push_back({buildFlow(c, x0)});
    }
    std::tie(m_siblings, m_siblingsX0) = savedSiblings;

    BandLayout out;
    out.fragments.resize(1);
    std::vector<double> fragEnd(1, 0.0);
    auto capacity = [&](int f) { return f == 0 ? avail0 : availNext; };
    auto put = [&](const Piece &p, int f, double y) {
        if (int(out.fragments.size()) <= f) {
            out.fragments.resize(size_t(f) + 1);
            fragEnd.resize(size_t(f) + 1, 0.0);
        }
        for (Box b : p.boxes) {
            translate(b, 0, y);
            out.fragments[size_t(f)].boxes.push_back(std::move(b));
        }
        fragEnd[size_t(f)] = std::max(fragEnd[size_t(f)], y + p.height);
    };
    auto indexOf = [&](const QString &name) -> int {
        for (int j = 0; j < int(entries.size()); ++j) {
            if (entries[size_t(j)].flow.component->name.compare(name, Qt::CaseInsensitive) == 0)
                return j;
        }
        return -1;
    };

    std::function<bool(int)> place = [&](int i) -> bool {
        Entry &e = entries[size_t(i)];
        if (e.done || e.busy)
            return true;
        e.busy = true;
        const Component &c = *e.flow.component;
        int f = 0;
        double y = c.rect.top();
        bool shifted = false;
        if (!c.shiftRelativeTo.isEmpty()) {
            const int j = indexOf(c.shiftRelativeTo);
            if (j >= 0 && j != i) {
                if (!place(j))
                    return false;
                const Entry &ref = entries[size_t(j)];
                f = ref.endFrag;
                y = ref.endY + std::max(0.0, c.rect.top() - ref.flow.component->rect.bottom());
                shifted = true;
            }
        }
        bool fresh = f == 0 && top;
        bool placedAny = false;
        for (const Piece &p : e.flow.pieces) {
            if (y + p.height > capacity(f) + kEps && !fresh) {
                if (f == 0 && !placedAny && !shifted && !top)
                    return false; // the band starts on the next page instead
                ++f;
                y = 0;
                for (const Piece &r : e.flow.repeat) {
                    put(r, f, y);
                    y += r.height;
                }
                fresh = true;
            }
            put(p, f, y);
            y += p.height;
            fresh = false;
            placedAny = true;
        }
        if (int(out.fragments.size()) <= f) {
            out.fragments.resize(size_t(f) + 1);
            fragEnd.resize(size_t(f) + 1, 0.0);
        }
        fragEnd[size_t(f)] = std::max(fragEnd[size_t(f)], y);
        e.endFrag = f;
        e.endY = y;
        e.busy = false;
        e.done = true;
        return true;
    };
    for (int i = 0; i < int(entries.size()); ++i) {
        if (!place(i)) {
            out.needsNewPage = true;
            out.fragments.clear();
            return out;
        }
    }

    const double padding = std::max(0.0, designHeight - designBottom);
    const size_t n = out.fragments.size();
    for (size_t k = 0; k < n; ++k) {
        if (n == 1)
            out.fragments[k].height = std::max(designHeight, fragEnd[k] + padding);
        else if (k + 1 < n)
            out.fragments[k].height = capacity(int(k));
        else
            out.fragments[k].height = fragEnd[k] + padding;
    }
    if (n == 1 && out.fragments.front().height > avail0 + kEps && !top) {
        // Everything inside fits, but the band itself, at its height, does not.
        out.needsNewPage = true;
        out.fragments.clear();
        return out;
    }
    for (Component *c : stretchers) {
        for (size_t k = 0; k < n; ++k) {
            const double t = k == 0 ? c->rect.top() : 0.0;
            const double b =
                std::max(t, out.fragments[k].height - std::max(0.0, designHeight - c->rect.bottom()));
            Component sized = *c;
            sized.rect = QRectF(c->rect.left(), 0, c->rect.width(), b - t);
            Flow f = buildFlow(sized, x0);
            for (Box box : f.pieces.front().boxes) {
                translate(box, 0, t);
                out.fragments[k].boxes.push_back(std::move(box));
            }
        }
    }
    return out;
}

Flow Run::buildFlow(Component &c, double x0) {
    Flow flow;
    flow.component = &c;
    const QRectF r(x0 + c.rect.left(), 0, c.rect.width(), c.rect.height());
    switch (c.kind) {
    case ComponentKind::Label:
    case ComponentKind::Memo:
    case ComponentKind::DataField:
    case ComponentKind::Variable:
    case ComponentKind::Calc:
    case ComponentKind::SystemVariable:
        textFlow(c, r, flow);
        break;
    case ComponentKind::Image:
        imageFlow(c, r, flow);
        break;
    case ComponentKind::Line: {
        Box b;
        b.kind = BoxKind::Line;
        b.source = BoxSource::Line;
        b.component = c.name;
        b.penWidth = c.penWidth;
        b.rect = r;
        switch (c.linePosition) {
        case LinePosition::Top:
            b.line = QLineF(r.topLeft(), r.topRight());
            break;
        case LinePosition::Bottom:
            b.line = QLineF(r.bottomLeft(), r.bottomRight());
            break;
        case LinePosition::Left:
            b.line = QLineF(r.topLeft(), r.bottomLeft());
            break;
        case LinePosition::Right:
            b.line = QLineF(r.topRight(), r.bottomRight());
            break;
        }
        flow.pieces.push_back({c.rect.height(), {b}});
        break;
    }
    case ComponentKind::Shape: {
        Box b;
        b.kind = BoxKind::Shape;
        b.source = BoxSource::Shape;
        b.component = c.name;
        b.penWidth = c.penWidth;
        b.shape = c.shape;
        b.rect = r;
        flow.pieces.push_back({c.rect.height(), {b}});
        break;
    }
    case ComponentKind::RichText:
        richFlow(c, r, flow);
        break;
    case ComponentKind::Region:
        regionFlow(c, x0, flow);
        break;
    case ComponentKind::SubReport:
        if (c.subReport)
            childFlow(c, x0, flow);
        break;
    }
    return flow;
}

namespace {

// An amount, a date, an id or a code: a text that carries a digit is never cut.
bool holdsNumber(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
}

constexpr double kSizeStep = 0.5; // points
constexpr double kGapBeside = 1;  // millimetres kept free towards a neighbour

} // namespace

// Free text keeps its start and shows where it was cut.
void Run::cutWithMark(Box &b) {
    const QString whole = b.text;
    const double room = b.rect.width() + kEps;
    auto part = [&](qsizetype n) { return whole.left(n).trimmed() + QChar(kCutMark); };
    qsizetype lo = 0, hi = whole.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (m_measurer.width(b.font, part(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    b.text = part(lo);
    b.fullText = whole;
    noteOverflow(b.component, whole, "cut");
}

// The stretch of the band's width beside `rect` that no other component of the band takes on its
// lines: from the nearest neighbour (or rule, or frame edge) on the left to the nearest on the right.
std::pair<double, double> Run::blankBeside(const Component &c, const QRectF &box) const {
    // Neighbours are found by the design's places (a box is laid out from its piece's top).
    const QRectF rect(box.left(), c.rect.top(), box.width(), c.rect.height());
    double left = 0, right = m_work.page.printableWidth();
    auto obstacle = [&](double x) {
        if (x <= rect.left() + kEps)
            left = std::max(left, x);
        else if (x >= rect.right() - kEps)
            right = std::min(right, x);
    };
    if (!m_siblings)
        return {std::min(left, rect.left()), std::max(right, rect.right())};
    for (const Component &s : *m_siblings) {
        if (&s == &c || !s.visible)
            continue;
        const QRectF sr = s.rect.translated(m_siblingsX0, 0);
        if (sr.top() >= rect.bottom() - 0.1 || sr.bottom() <= rect.top() + 0.1)
            continue;
        switch (s.kind) {
        case ComponentKind::Line:
            if (s.linePosition == LinePosition::Left)
                obstacle(sr.left());
            else if (s.linePosition == LinePosition::Right)
                obstacle(sr.right());
            break;
        case ComponentKind::Shape:
            obstacle(sr.left());
            obstacle(sr.right());
            break;
        default:
            if (sr.right() <= rect.left() + kEps)
                left = std::max(left, sr.right() + kGapBeside);
            else if (sr.left() >= rect.right() - kEps)
                right = std::min(right, sr.left() - kGapBeside);
            break;
        }
    }
    return {std::min(left, rect.left()), std::max(right, rect.right())};
}

// One line of a component that neither wraps nor stretches. A text that fits prints as it is; free
// text is cut with a mark; a number or a name is set smaller, then grows into the blank space beside
// its box (by its alignment), then wraps onto lines below. A number that wrapping would break prints
// whole over its neighbours as a last resort: an amount missing its leading digits would read as
// another amount. A name wraps even inside a word: the court's document names the entity, the unit
// and the creditor whole.
void Run::fitLine(const Component &c, Box b, Piece &piece) {
    b.clip = true;
    if (m_measurer.width(b.font, b.text) <= b.rect.width() + kEps) {
        piece.boxes.push_back(std::move(b));
        return;
    }
    const bool number = holdsNumber(b.text);
    if (!number && !c.keepWhole) {
        cutWithMark(b);
        piece.boxes.push_back(std::move(b));
        return;
    }
    TextFont f = b.font;
    while (f.pointSize - kSizeStep >= kMinimumPointSize - kEps) {
        f.pointSize -= kSizeStep;
        if (m_measurer.width(f, b.text) <= b.rect.width() + kEps) {
            b.font = f;
            piece.boxes.push_back(std::move(b));
            return;
        }
    }
    b.font = f;
    const std::pair<double, double> span = blankBeside(c, b.rect);
    const double left = span.first, right = span.second;
    const double need = m_measurer.width(f, b.text);
    auto place = [&](double width) {
        double x = b.align == Align::Right    ? b.rect.right() - width
                   : b.align == Align::Center ? b.rect.center().x() - width / 2
                                              : b.rect.left();
        x = std::max(left, std::min(x, right - width));
        b.rect = QRectF(x, b.rect.top(), width, b.rect.height());
    };
    if (need <= right - left + kEps) {
        place(need);
        piece.boxes.push_back(std::move(b));
        return;
    }
    const auto lines = m_measurer.lines(b.text, f, right - left, true);
    const bool breaksWord =
        std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.splitsWord; });
    if (lines.size() > 1 && (!breaksWord || (c.keepWhole && !number))) {
        const double lh = m_measurer.lineHeight(f);
        const QRectF first = b.rect;
        for (size_t i = 0; i < lines.size(); ++i) {
            Box line = b;
            line.text = lines[i].text;
            line.rect = QRectF(left, first.top() + double(i) * lh, right - left, lh);
            piece.boxes.push_back(std::move(line));
        }
        piece.height = std::max(piece.height, double(lines.size()) * lh);
        noteOverflow(b.component, b.text, "wrapped");
        return;
    }
    place(need);
    b.clip = false;
    noteOverflow(b.component, b.text, "too wide");
    piece.boxes.push_back(std::move(b));
}

// The size a memo's text is set in: its own, or for a number or a name that its lines would break, cut
// or leave out, the largest down to the smallest size that keeps it whole.
TextFont Run::fittingFont(const Component &c, const QString &text, const QRectF &r) {
    if (!holdsNumber(text) && !c.keepWhole)
        return c.font;
    TextFont f = c.font;
    for (;;) {
        const auto lines = m_measurer.lines(text, f, r.width(), c.wordWrap);
        bool whole = c.stretch || double(lines.size()) * m_measurer.lineHeight(f) <= r.height() + kEps;
        for (const auto &l : lines)
            whole = whole && !l.splitsWord && (c.wordWrap || m_measurer.width(f, l.text) <= r.width() + kEps);
        if (whole || f.pointSize - kSizeStep < kMinimumPointSize - kEps)
            return f;
        f.pointSize -= kSizeStep;
    }
}

// A band laid out again on the next page measures its texts again: each overflow is noted once.
void Run::noteOverflow(const QString &component, const QString &text, const char *what) {
    static const char *const kinds[] = {"title", "page header", "group header", "detail", "group footer",
                                        "summary", "page footer"};
    const QString band = !m_band                  ? QString()
                         : !m_band->name.isEmpty() ? m_band->name
                                                   : QString::fromLatin1(kinds[int(m_band->kind)]);
    const QString how = QString::fromLatin1(what);
    for (const Overflow &o : m_doc.overflows)
        if (o.band == band && o.component == component && o.text == text && o.what == how)
            return;
    m_doc.overflows.push_back({band, component, text, how});
}


Box Run::textBox(const Component &c, const QRectF &rect, const QString &text) const {
    Box b;
    b.kind = BoxKind::Text;
    b.source = BoxSource::Text;
    b.rect = rect;
    b.text = text;
    b.font = c.font;
    b.align = c.align == Align::Justify ? Align::Left : c.align;
    b.component = c.name;
    b.band = m_band ? m_band->kind : BandKind::Detail;
    b.pageNumber = c.kind == ComponentKind::SystemVariable &&
                   (c.system == SystemField::PageNumber || c.system == SystemField::PageCount ||
                    c.system == SystemField::PageNofM);
    return b;
}

void Run::textFlow(Component &c, const QRectF &r, Flow &flow) {
    QVariant raw;
    DeferredText deferred = DeferredText::None;
    const QString text = resolveText(c, &raw, &deferred);
    const bool multiLine = c.wordWrap || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (deferred != DeferredText::None || (!multiLine && !c.stretch)) {
        Piece p;
        p.height = c.rect.height();
        if (!text.isEmpty() || deferred != DeferredText::None) {
            Box b = textBox(c, r, text);
            b.deferred = deferred;
            b.displayFormat = c.displayFormat;
            b.value = raw;
            if (deferred == DeferredText::None && !multiLine && !c.stretch)
                fitLine(c, std::move(b), p);
            else
                p.boxes.push_back(std::move(b));
        }
        flow.pieces.push_back(std::move(p));
        return;
    }
    const TextFont font = fittingFont(c, text, r);
    const bool whole = holdsNumber(text) || c.keepWhole; // a number's or a name's lines are never left out
    const auto lines = m_measurer.lines(text, font, r.width(), c.wordWrap);
    const double lh = m_measurer.lineHeight(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].splitsWord)
            noteOverflow(c.name, text, "broken");
        if (!c.wordWrap && !c.stretch && m_measurer.width(font, lines[i].text) > r.width() + kEps)
            noteOverflow(c.name, text, whole ? "too wide" : "cut");
    }
    auto lineBox = [&](const TextMeasurer::Line &l, double y) {
        Box b = textBox(c, QRectF(r.left(), y, r.width(), lh), l.text);
        b.font = font;
        b.justify = c.align == Align::Justify && !l.paragraphEnd;
        return b;
    };
    if (c.stretch) {
        double total = 0;
        for (const auto &l : lines) {
            Piece p;
            p.height = lh;
            if (!l.text.isEmpty())
                p.boxes.push_back(lineBox(l, 0));
            flow.pieces.push_back(std::move(p));
            total += lh;
        }
        if (total < c.rect.height() - kEps)
            flow.pieces.push_back({c.rect.height() - total, {}});
        return;
    }
    Piece p;
    p.height = c.rect.height();
    double y = 0;
    for (const auto &l : lines) {
        if (y > 0 && y + lh > c.rect.height() + kEps) {
            if (!whole) {
                noteOverflow(c.name, text, "lines left out");
                if (!p.boxes.empty()) {
                    Box &last = p.boxes.back();
                    last.text = last.text.trimmed() + QChar(kCutMark);
                }
                break;
            }
            noteOverflow(c.name, text, "wrapped");
            p.height = y + lh;
        }
        if (!l.text.isEmpty())
            p.boxes.push_back(lineBox(l, y));
        y += lh;
    }
    flow.pieces.push_back(std::move(p));
}

QImage Run::decodeImage(const QByteArray &bytes) {
    auto it = m_images.constFind(bytes);
    if (it != m_images.cend())
        return *it;
    const QImage img = QImage::fromData(bytes);
    m_images.insert(bytes, img);
    return img;
}

void Run::imageFlow(Component &c, const QRectF &r, Flow &flow) {
    Piece p;
    p.height = c.rect.height();
    QByteArray bytes = c.imageData;
    if (bytes.isEmpty() && !c.field.isEmpty()) {
        const QVariant v = fieldValue(c.pipeline, c.field);
        if (v.metaType().id() == QMetaType::QByteArray)
            bytes = v.toByteArray();
    }
    const QImage img = bytes.isEmpty() ? QImage() : decodeImage(bytes);
    if (!img.isNull() && r.width() > 0 && r.height() > 0) {
        Box b;
        b.kind = BoxKind::Image;
        b.source = BoxSource::Image;
        b.component = c.name;
        b.image = img;
        QRectF source(0, 0, img.width(), img.height());
        QRectF target;
        if (c.stretchImage) {
            QSizeF size = r.size();
            if (c.keepAspect)
                size = QSizeF(img.width(), img.height()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.topLeft(), size);
        } else {
            const double mmPerPxX = img.dotsPerMeterX() > 0 ? 1000.0 / img.dotsPerMeterX() : 25.4 / 96;
            const double mmPerPxY = img.dotsPerMeterY() > 0 ? 1000.0 / img.dotsPerMeterY() : 25.4 / 96;
            target = QRectF(r.topLeft(), QSizeF(img.width() * mmPerPxX, img.height() * mmPerPxY));
            const double w = std::min(target.width(), r.width());
            const double h = std::min(target.height(), r.height());
            source = QRectF(0, 0, w / mmPerPxX, h / mmPerPxY);
            target.setSize(QSizeF(w, h));
        }
        if (c.centerImage)
            target.moveCenter(r.center());
        b.rect = target;
        b.imageSource = source;
        p.boxes.push_back(std::move(b));
    }
    flow.pieces.push_back(std::move(p));
}

void Run::richFlow(Component &c, const QRectF &r, Flow &flow) {
    const QString content = c.field.isEmpty() ? c.text : fieldValue(c.pipeline, c.field).toString();
    std::function<std::optional<QString>(const QString &)> merge;
    if (c.mailMerge) {
        merge = [this](const QString &field) -> std::optional<QString> {
            if (!m_frame || !m_frame->data || m_frame->data->column(field) < 0)
                return std::nullopt;
            return formatValue(m_frame->value(field), QString());
        };
    }
    const std::vector<RichLine> lines = layoutRichText(content, c.font, r.width(), merge);
    auto place = [&](const RichLine &l, double y) {
        std::vector<Box> boxes = l.boxes;
        for (Box &b : boxes) {
            b.component = c.name;
            translate(b, r.left(), y);
        }
        return boxes;
    };
    if (c.stretch) {
        double total = 0;
        for (const RichLine &l : lines) {
            flow.pieces.push_back({l.height, place(l, 0)});
            total += l.height;
        }
        if (total < c.rect.height() - kEps)
            flow.pieces.push_back({c.rect.height() - total, {}});
        return;
    }
    Piece p;
    p.height = c.rect.height();
    double y = 0;
    for (const RichLine &l : lines) {
        if (y > 0 && y + l.height > c.rect.height() + kEps)
            break;
        for (Box &b : place(l, y))
            p.boxes.push_back(std::move(b));
        y += l.height;
    }
    flow.pieces.push_back(std::move(p));
}

void Run::regionFlow(Component &c, double x0, Flow &flow) {
    BandLayout inner =
        layoutComponents(c.children, c.rect.height(), kUnlimited, kUnlimited, true, x0 + c.rect.left());
    Piece p;
    p.height = inner.fragments.front().height;
    p.boxes = std::move(inner.fragments.front().boxes);
    if (c.border) {
        Box b;
        b.kind = BoxKind::Shape;
        b.source = BoxSource::Shape;
        b.component = c.name;
        b.penWidth = c.penWidth;
        b.rect = QRectF(x0 + c.rect.left(), 0, c.rect.width(), p.height);
        p.boxes.insert(p.boxes.begin(), b);
    }
    flow.pieces.push_back(std::move(p));
}

void Run::childFlow(Component &c, double x0, Flow &flow) {
    ContextGuard guard(*this);
    Frame child = makeFrame(*c.subReport, m_frame, c.masterLinks);
    FlowSink sink(*this, x0 + c.rect.left());
    traverse(child, sink);
    flow.pieces = std::move(sink.pieces);
    flow.repeat = std::move(sink.repeat);
}

// ---- Run: values -----------------------------------------------------------------------------------

QVariant Run::fieldValue(const QString &pipeline, const QString &field) const {
    if (pipeline.isEmpty())
        return m_frame ? m_frame->value(field) : QVariant();
    for (const Frame *f = m_frame; f; f = f->parent) {
        if (f->data && f->pipeline.compare(pipeline, Qt::CaseInsensitive) == 0)
            return f->value(field);
    }
    ReportDataSource *source = m_report.dataSource(pipeline);
    if (!source)
        throw ReportError(QStringLiteral("Fonte de dados \"%1\" não encontrada no relatório").arg(pipeline));
    if (source->eof())
        return {};
    return source->value(field);
}

QString Run::resolveText(Component &c, QVariant *raw, DeferredText *deferred) {
    auto numeric = [&](const QVariant &v) {
        if (isNumeric(v))
            *raw = v;
        return formatValue(v, c.displayFormat, c.blankWhenZero);
    };
    switch (c.kind) {
    case ComponentKind::Label:
        return c.text;
    case ComponentKind::Memo:
        return c.field.isEmpty() ? c.text : formatValue(fieldValue(c.pipeline, c.field), c.displayFormat);
    case ComponentKind::DataField:
        return numeric(fieldValue(c.pipeline, c.field));
    case ComponentKind::Variable:
        return numeric(m_variables.value(c.name.toUpper()));
    case ComponentKind::Calc:
        return numeric(computeCalc(c));
    case ComponentKind::SystemVariable:
        switch (c.system) {
        case SystemField::PageNumber:
            return formatValue(qint64(pageNumber()), c.displayFormat);
        case SystemField::PageCount:
            *deferred = DeferredText::PageCount;
            return {};
        case SystemField::PageNofM:
            *deferred = DeferredText::PageNofM;
            return c.text.isEmpty() ? QStringLiteral("Página %1 de %2") : c.text;
        case SystemField::PrintDate:
            return formatDateTime(c.displayFormat.isEmpty() ? u"dd/mm/yyyy" : QStringView(c.displayFormat),
                                  m_printTime.date(), m_printTime.time());
        case SystemField::PrintTime:
            return formatDateTime(c.displayFormat.isEmpty() ? u"hh:nn:ss" : QStringView(c.displayFormat),
                                  m_printTime.date(), m_printTime.time());
        case SystemField::PrintDateTime:
            return formatDateTime(c.displayFormat.isEmpty() ? u"dd/mm/yyyy hh:nn:ss"
                                                            : QStringView(c.displayFormat),
                                  m_printTime.date(), m_printTime.time());
        }
        return {};
    default:
        return {};
    }
}

Totals &Run::totalsOf(Frame &f, const QString &field) {
    const QString key = field.toUpper();
    auto it = f.totals.find(key);
    if (it != f.totals.end())
        return *it;
    Totals t;
    const int col = f.data->requireColumn(field);
    const int n = f.count();
    t.prefix.resize(size_t(n) + 1);
    try {
        for (int p = 0; p < n; ++p) {
            const QVariant v = f.at(p, col);
            Totals::Entry e = t.prefix[size_t(p)];
            if (isNumeric(v) && !v.isNull()) {
                ++e.values;
                e.approx += numericValue(v);
                const int type = v.metaType().id();
                if (v.metaType() == QMetaType::fromType<Currency>()) {
                    t.hasCurrency = true;
                    e.exact += v.value<Currency>();
                } else if (type == QMetaType::Double || type == QMetaType::Float) {
                    // Summed as printed (binary floating point), and kept exactly beside it only so that
                    // a total beyond the money type stops the printing as the exact sums do.
                    t.hasDouble = true;
                    e.exact += Currency::fromDouble(v.toDouble());
                } else {
                    e.exact += Currency::fromInt(v.toLongLong());
                }
            }
            t.prefix[size_t(p) + 1] = e;
        }
    } catch (const CurrencyOverflow &) {
        // A total the money type cannot hold is never printed as some other number.
        throw ReportError(QStringLiteral("O total do campo \"%1\" em \"%2\" passa do maior valor monetário que o "
                                         "programa guarda; o relatório não foi impresso.")
                              .arg(field, f.layout ? f.layout->name : QString()));
    }
    return *f.totals.insert(key, std::move(t));
}

QVariant Run::computeCalc(const Component &c) {
    Frame *f = m_frame;
    if (!f || !f->data)
        return c.function == CalcFunction::Sum || c.function == CalcFunction::Count ? QVariant(qint64(0))
                                                                                    : QVariant();
    const int n = f->count();
    const BandKind kind = m_scope.kind;
    const bool inDetail = kind == BandKind::Detail;
    const bool inPageBand = kind == BandKind::PageHeader || kind == BandKind::PageFooter;
    int b = 0;
    int e = n;
    bool page = false;
    switch (c.scope) {
    case Scope::Auto:
        if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
            b = m_scope.begin;
            e = m_scope.end;
        } else if (inDetail) {
            e = f->pos + 1;
        } else if (inPageBand) {
            page = true;
        }
        break;
    case Scope::Report:
        if (inDetail)
            e = f->pos + 1;
        break;
    case Scope::Group:
        for (const GroupInstance &gi : f->groups) {
            if (f->layout->groups[size_t(gi.level)].name.compare(c.scopeGroup, Qt::CaseInsensitive) == 0) {
                b = gi.begin;
                e = inDetail ? f->pos + 1 : gi.end;
            }
        }
        break;
    case Scope::Page:
        page = true;
        break;
    }
    std::vector<int> positions;
    if (page) {
        for (const auto &[frame, pos] : m_pageRows) {
            if (frame == f)
                positions.push_back(pos);
        }
    }
    const int count = page ? int(positions.size()) : std::max(0, e - b);

    if (c.function == CalcFunction::Count)
        return QVariant(qint64(count));
    if (c.field.isEmpty())
        return {};
    const int col = f->data->requireColumn(c.field);

    if (c.function == CalcFunction::Minimum || c.function == CalcFunction::Maximum) {
        QVariant best;
        auto consider = [&](int p) {
            const QVariant v = f->at(p, col);
            if (v.isNull())
                return;
            if (!best.isValid()) {
                best = v;
                return;
            }
            const auto order = QVariant::compare(v, best);
            const bool better = c.function == CalcFunction::Minimum ? order == QPartialOrdering::Less
                                                                    : order == QPartialOrdering::Greater;
            if (better)
                best = v;
        };
        if (page) {
            for (int p : positions)
                consider(p);
        } else {
            for (int p = b; p < e; ++p)
                consider(p);
        }
        return best;
    }

    Totals &t = totalsOf(*f, c.field);
    Totals::Entry sum;
    if (page) {
        for (int p : positions) {
            const Totals::Entry &hi = t.prefix[size_t(p) + 1];
            const Totals::Entry &lo = t.prefix[size_t(p)];
            sum.exact += hi.exact - lo.exact;
            sum.approx += hi.approx - lo.approx;
            sum.values += hi.values - lo.values;
        }
    } else if (e > b) {
        const Totals::Entry &hi = t.prefix[size_t(e)];
        const Totals::Entry &lo = t.prefix[size_t(b)];
        sum.exact = hi.exact - lo.exact;
        sum.approx = hi.approx - lo.approx;
        sum.values = hi.values - lo.values;
    }
    if (c.function == CalcFunction::Average) {
        if (sum.values == 0)
            return {};
        return t.hasDouble ? QVariant(sum.approx / double(sum.values))
                           : QVariant::fromValue(sum.exact.dividedBy(double(sum.values)));
    }
    if (t.hasDouble)
        return QVariant(sum.approx);
    if (t.hasCurrency)
        return QVariant::fromValue(sum.exact);
    return QVariant(qint64(sum.exact.raw() / Currency::kScale));
}

} // namespace

ReportDocument layoutReport(Report &report) {
    Run run(report);
    return run.execute();
}

} // namespace vesko::report
