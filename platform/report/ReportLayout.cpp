#include "platform/report/ReportLayout.h"

#include "platform/report/ReportError.h"

namespace vesko::report {

QSizeF PageSetup::size() const {
    const QSizeF portrait = paper == Paper::Letter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

Component &Band::add(Component c) {
    components.push_back(std::move(c));
    return components.back();
}

Group &ReportLayout::addGroup(const QString &groupName, const QString &breakField) {
    Group g;
    g.name = groupName;
    g.field = breakField;
    groups.push_back(std::move(g));
    return groups.back();
}

void ReportLayout::forEachBand(const std::function<void(Band &)> &fn) {
    fn(title);
    fn(pageHeader);
    for (Group &g : groups)
        fn(g.header);
    fn(detail);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        fn(it->footer);
    fn(summary);
    fn(pageFooter);
}

namespace {

Component *findIn(std::vector<Component> &list, const QString &name) {
    for (Component &c : list) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
        if (Component *inner = findIn(c.children, name))
            return inner;
        if (c.subReport) {
            if (Component *inner = c.subReport->find(name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

void markNames(ReportLayout &layout, const QStringList &componentNames) {
    for (const QString &n : componentNames) {
        Component *c = layout.find(n);
        if (!c)
            throw ReportError(
                QStringLiteral("Componente \"%1\" não encontrado em \"%2\"").arg(n, layout.name));
        c->keepWhole = true;
    }
}

Component *ReportLayout::find(const QString &componentName) {
    Component *found = nullptr;
    forEachBand([&](Band &b) {
        if (!found)
            found = findIn(b.components, componentName);
    });
    return found;
}

const Component *ReportLayout::find(const QString &componentName) const {
    return const_cast<ReportLayout *>(this)->find(componentName);
}

Group *ReportLayout::group(const QString &groupName) {
    for (Group &g : groups) {
        if (g.name.compare(groupName, Qt::CaseInsensitive) == 0)
            return &g;
    }
    Group *found = nullptr;
    forEachBand([&](Band &b) {
        for (Component &c : b.components) {
            if (!found && c.subReport)
                found = c.subReport->group(groupName);
        }
    });
    return found;
}

Band *ReportLayout::band(const QString &bandName) {
    Band *found = nullptr;
    forEachBand([&](Band &b) {
        if (!found && !b.name.isEmpty() && b.name.compare(bandName, Qt::CaseInsensitive) == 0)
            found = &b;
    });
    if (found)
        return found;
    forEachBand([&](Band &b) {
        for (Component &c : b.components) {
            if (!found && c.subReport)
                found = c.subReport->band(bandName);
        }
    });
    return found;
}

TextFont font(double pointSize, bool bold, bool italic) {
    TextFont f;
    f.pointSize = pointSize;
    f.bold = bold;
    f.italic = italic;
    return f;
}

namespace {

Component base(ComponentKind kind, const QString &name, QRectF rect) {
    Component c;
    c.kind = kind;
    c.name = name;
    c.rect = rect;
    return c;
}

Component textual(ComponentKind kind, const QString &name, QRectF rect, TextFont f, Align a) {
    Component c = base(kind, name, rect);
    c.font = std::move(f);
    c.align = a;
    return c;
}

} // namespace

Component label(const QString &name, QRectF rect, const QString &text, TextFont f, Align a) {
    Component c = textual(ComponentKind::Label, name, rect, std::move(f), a);
    c.text = text;
    return c;
}

Component memo(const QString &name, QRectF rect, const QString &text, TextFont f, Align a) {
    Component c = textual(ComponentKind::Memo, name, rect, std::move(f), a);
    c.text = text;
    c.wordWrap = true;
    c.stretch = true;
    return c;
}

Component dataField(const QString &name, QRectF rect, const QString &field, const QString &format, Align a,
                    TextFont f) {
    Component c = textual(ComponentKind::DataField, name, rect, std::move(f), a);
    c.field = field;
    c.displayFormat = format;
    return c;
}

Component calc(const QString &name, QRectF rect, const QString &field, const QString &format, CalcFunction fn,
               Align a, TextFont f) {
    Component c = textual(ComponentKind::Calc, name, rect, std::move(f), a);
    c.field = field;
    c.displayFormat = format;
    c.function = fn;
    return c;
}

Component variable(const QString &name, QRectF rect, const QString &onCalc, const QString &format, Align a,
                   TextFont f) {
    Component c = textual(ComponentKind::Variable, name, rect, std::move(f), a);
    c.onCalc = onCalc;
    c.displayFormat = format;
    return c;
}

Component systemField(const QString &name, QRectF rect, SystemField which, const QString &format, Align a,
                      TextFont f) {
    Component c = textual(ComponentKind::SystemVariable, name, rect, std::move(f), a);
    c.system = which;
    c.displayFormat = format;
    return c;
}

Component image(const QString &name, QRectF rect, const QByteArray &data) {
    Component c = base(ComponentKind::Image, name, rect);
    c.imageData = data;
    return c;
}

Component dbImage(const QString &name, QRectF rect, const QString &pipeline, const QString &field) {
    Component c = base(ComponentKind::Image, name, rect);
    c.pipeline = pipeline;
    c.field = field;
    return c;
}

Component line(const QString &name, QRectF rect, LinePosition position, double penWidth) {
    Component c = base(ComponentKind::Line, name, rect);
    c.linePosition = position;
    c.penWidth = penWidth;
    return c;
}

Component shape(const QString &name, QRectF rect, ShapeType type, double penWidth) {
    Component c = base(ComponentKind::Shape, name, rect);
    c.shape = type;
    c.penWidth = penWidth;
    return c;
}

Component region(const QString &name, QRectF rect, std::vector<Component> children) {
    Component c = base(ComponentKind::Region, name, rect);
    c.children = std::move(children);
    return c;
}

Component subReport(const QString &name, QRectF rect, ReportLayout child, SubReportKind kind) {
    Component c = base(ComponentKind::SubReport, name, rect);
    c.subReport = Owned<ReportLayout>(std::move(child));
    c.subReportKind = kind;
    return c;
}

} // namespace vesko::report
