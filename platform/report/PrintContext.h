#pragma once

#include <QString>
#include <QVariant>

namespace vesko::report {

struct Band;
struct Component;
struct Group;
class Report;

// What a band or variable handler sees while a report prints: the record being printed, the page,
// and the components of this printing by name. Changes made through it (texts, visibility) last
// until the end of this printing; the report's own layout is left as it was.
//
// A handler may run more than once for the same record: a group kept together is laid out again on
// the next page. Handlers therefore set values from the record they see; running totals belong in
// calculations or in variables, whose values the engine keeps and restores.
class PrintContext {
public:
    virtual ~PrintContext() = default;

    // A field of the record being printed (the band's pipeline), or of a named pipeline: the record
    // that pipeline is on (the enclosing report's for a sub-report, else the pipeline's current one).
    virtual QVariant value(const QString &field) const = 0;
    virtual QVariant value(const QString &pipeline, const QString &field) const = 0;
    // Records of the pipeline being printed (0 when it has none).
    virtual int recordCount() const = 0;
    bool isEmpty() const { return recordCount() == 0; }
    virtual int pageNumber() const = 0;

    virtual Component &component(const QString &name) = 0; // raises ReportError when absent
    virtual Group &group(const QString &name) = 0;
    virtual Band *band() = 0; // the band being printed; nullptr in the report's own handler
    virtual QVariant variable(const QString &name) const = 0;
    virtual Report &report() = 0;

    void setText(const QString &name, const QString &text);
    void setVisible(const QString &name, bool visible);
    void setBandVisible(bool visible);
};

} // namespace vesko::report
