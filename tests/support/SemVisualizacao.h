#pragma once

#include "platform/report/PreviewService.h"

#include <QPrinter>

namespace vesko::test {

// While it lives, printings go nowhere: for tests of what a screen stores, not of what it prints.
class SemVisualizacao final : public report::PreviewService {
public:
    SemVisualizacao() { report::setPreviewService(this); }
    ~SemVisualizacao() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &, const report::OutputSettings &) override {}
    bool choosePrinter(QPrinter &, int) override { return false; }
};

} // namespace vesko::test
