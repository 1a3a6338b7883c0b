#pragma once

class QPrinter;

namespace vesko::report {

struct ReportDocument;
struct OutputSettings;

// The parts of printing that need a window: the preview and the print dialog. The program uses the
// Qt preview; tests install a fake that records what would have been shown.
class PreviewService {
public:
    virtual ~PreviewService() = default;
    // Shows the pages modally; returns when the user closes the preview.
    virtual void showPreview(const ReportDocument &doc, const OutputSettings &settings) = 0;
    // Lets the user choose the printer and the pages; false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, int pageCount) = 0;
};

// The service in force (the Qt preview unless a test installed another). Never null.
PreviewService &previewService();
// Installs a service (not owned); nullptr goes back to the Qt one.
void setPreviewService(PreviewService *service);

} // namespace vesko::report
