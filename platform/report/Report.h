#pragma once

#include "platform/report/OutputSettings.h"
#include "platform/report/PrintContext.h"
#include "platform/report/ReportLayout.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vesko::report {

class ReportDataSource;

using BandHandler = std::function<void(PrintContext &)>;
using CalcHandler = std::function<void(PrintContext &, QVariant &value)>;

// One report of a data module: its layout, the pipelines it reads (not owned), the handlers its
// layout names and where its printing goes. A layout refers to pipelines and handlers only by name,
// so a layout read from a user template finds the same data and the same code.
class Report {
public:
    Report() = default;
    explicit Report(ReportLayout layout) : layout(std::move(layout)) {}

    ReportLayout layout;
    OutputSettings output;
    // The user template that replaces the built-in layout by file name; reading it is the template
    // reader's job, the engine prints whatever layout holds.
    QString templateFileName;
    // The built-in layout, kept once a user template replaced it, so that a later printing without
    // the template (removed, refused) prints the built-in layout and not the template read before.
    std::optional<ReportLayout> builtInLayout;
    // The moment printed by the date and time fields; null means the moment printing starts.
    QDateTime printTime;

    void setDataSource(const QString &pipeline, ReportDataSource *source);
    ReportDataSource *dataSource(const QString &pipeline) const;
    // The pipelines the report reads, as they were named (the designer offers them).
    QStringList dataSourceNames() const;

    void setHandler(const QString &name, BandHandler handler);
    void setCalcHandler(const QString &name, CalcHandler handler);
    const BandHandler *handler(const QString &name) const;
    const CalcHandler *calcHandler(const QString &name) const;

    // Components and groups of the layout by name; raise ReportError when absent.
    Component &component(const QString &name);
    Group &group(const QString &name);
    void setText(const QString &name, const QString &text);
    void setVisible(const QString &name, bool visible);

private:
    QHash<QString, ReportDataSource *> m_sources; // upper-cased pipeline name
    QStringList m_sourceNames;
    QHash<QString, BandHandler> m_handlers;
    QHash<QString, CalcHandler> m_calcHandlers;
};

} // namespace vesko::report
