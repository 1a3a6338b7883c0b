#include "platform/report/ReportPrinter.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace vesko::report {

namespace {

QPageLayout layoutFor(const QSizeF &sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void printDocument(const ReportDocument &doc, QPrinter &printer) {
    if (doc.pageCount() == 0)
        return;
    int from = 1;
    int to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return;
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.pageSize(from - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão"));
    const double pxPerMm = printer.resolution() / 25.4;
    for (int p = from; p <= to; ++p) {
        if (p > from) {
            printer.setPageLayout(layoutFor(doc.pageSize(p - 1)));
            printer.newPage();
        }
        paintPage(painter, doc.page(p - 1), pxPerMm);
    }
    painter.end();
}

} // namespace vesko::report
