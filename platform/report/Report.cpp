#include "platform/report/Report.h"

#include "platform/report/ReportError.h"

namespace vesko::report {

void Report::setDataSource(const QString &pipeline, ReportDataSource *source) {
    m_sources.insert(pipeline.toUpper(), source);
    for (const QString &n : m_sourceNames)
        if (n.compare(pipeline, Qt::CaseInsensitive) == 0)
            return;
    m_sourceNames << pipeline;
}

QStringList Report::dataSourceNames() const {
    return m_sourceNames;
}

ReportDataSource *Report::dataSource(const QString &pipeline) const {
    return m_sources.value(pipeline.toUpper(), nullptr);
}

void Report::setHandler(const QString &name, BandHandler handler) {
    m_handlers.insert(name, std::move(handler));
}

void Report::setCalcHandler(const QString &name, CalcHandler handler) {
    m_calcHandlers.insert(name, std::move(handler));
}

const BandHandler *Report::handler(const QString &name) const {
    const auto it = m_handlers.constFind(name);
    return it == m_handlers.cend() ? nullptr : &*it;
}

const CalcHandler *Report::calcHandler(const QString &name) const {
    const auto it = m_calcHandlers.constFind(name);
    return it == m_calcHandlers.cend() ? nullptr : &*it;
}

Component &Report::component(const QString &name) {
    if (Component *c = layout.find(name))
        return *c;
    throw ReportError(QStringLiteral("Componente \"%1\" não encontrado no relatório").arg(name));
}

Group &Report::group(const QString &name) {
    if (Group *g = layout.group(name))
        return *g;
    throw ReportError(QStringLiteral("Grupo \"%1\" não encontrado no relatório").arg(name));
}

void Report::setText(const QString &name, const QString &text) {
    component(name).text = text;
}

void Report::setVisible(const QString &name, bool visible) {
    component(name).visible = visible;
}

void PrintContext::setText(const QString &name, const QString &text) {
    component(name).text = text;
}

void PrintContext::setVisible(const QString &name, bool visible) {
    component(name).visible = visible;
}

void PrintContext::setBandVisible(bool visible) {
    if (Band *b = band())
        b->visible = visible;
}

std::optional<DeviceType> deviceTypeFromName(const QString &name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("SCREEN"))
        return DeviceType::Screen;
    if (n == QLatin1String("PRINTER"))
        return DeviceType::Printer;
    if (n == QLatin1String("PDF"))
        return DeviceType::Pdf;
    if (n == QLatin1String("XLSX") || n == QLatin1String("XLS") || n == QLatin1String("XLSDATA") ||
        n == QLatin1String("XLSREPORT"))
        return DeviceType::Spreadsheet;
    return std::nullopt;
}

QString deviceTypeName(DeviceType type) {
    switch (type) {
    case DeviceType::Screen:
        return QStringLiteral("Screen");
    case DeviceType::Printer:
        return QStringLiteral("Printer");
    case DeviceType::Pdf:
        return QStringLiteral("PDF");
    case DeviceType::Spreadsheet:
        return QStringLiteral("XLSX");
    }
    return {};
}

} // namespace vesko::report
