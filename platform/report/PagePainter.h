#pragma once

#include "platform/report/ReportDocument.h"

#include <QPointF>

class QPainter;

namespace vesko::report {

// Paints one laid-out page with a painter on any device (screen, printer, PDF), at pxPerMm device
// pixels per millimetre, the page's top-left corner at origin. Text is always black; the page is not
// filled (paper is white). A highlighted box (the preview's search hit) gets a marker behind it.
void paintPage(QPainter &painter, const Page &page, double pxPerMm, QPointF origin = {},
               int highlightBox = -1);

} // namespace vesko::report
