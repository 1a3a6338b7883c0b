#include "platform/report/ReportRunner.h"

#include "platform/report/Paginator.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewService.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/SpreadsheetExport.h"
#include "platform/sys/FileErrors.h"
#include "platform/ui/DialogService.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace vesko::report {

void applyStandardSettings(Report &report, const StandardReportSettings &settings) {
    OutputSettings &out = report.output;
    out.preview.continuous = true;
    out.preview.zoomMode = ZoomMode::Percentage;
    if (settings.zoomPercent)
        out.preview.zoomPercent = *settings.zoomPercent;
    out.preview.searchEnabled = true;
    out.preview.searchVisible = true;

    out.defaultFileDevice = DeviceType::Pdf;
    out.pdf.author = settings.author;
    out.pdf.title = QStringLiteral("Impressão");
    out.pdf.pdfA = true;
    out.allowPrintToFile = true;

    out.spreadsheet.applicationName = QStringLiteral("QUVA 8.0");
    out.spreadsheet.author = settings.author;
    out.spreadsheet.components = ExportText | ExportImage | ExportRichText | ExportBarCode | ExportOther;
    out.spreadsheet.openAfter = true;

    report.layout.noData = NoDataBehaviour::BlankReport;

    if (!settings.fileName.trimmed().isEmpty()) {
        out.device = DeviceType::Pdf;
        out.showPrintDialog = false;
        out.fileName = settings.fileName;
    } else if (!out.device) {
        out.device = DeviceType::Screen;
    }
}

void saveDocument(const ReportDocument &doc, DeviceType device, const QString &fileName,
                  const OutputSettings &settings) {
    bool open = false;
    switch (device) {
    case DeviceType::Pdf:
        writePdfFile(doc, fileName, settings.pdf);
        open = settings.pdf.openAfter;
        break;
    case DeviceType::Spreadsheet:
        writeSpreadsheet(doc, fileName, settings.spreadsheet, settings.pdf.title);
        open = settings.spreadsheet.openAfter;
        break;
    default:
        throw ReportError(QStringLiteral("Dispositivo de arquivo inválido: %1").arg(deviceTypeName(device)));
    }
    if (open)
        ui::dialogs().openWithDesktop(fileName);
}

namespace {

QString askFileName(DeviceType device, const QString &proposed) {
    ui::FileRequest request;
    request.caption = QStringLiteral("Salvar como");
    request.fileName = proposed;
    request.filter = device == DeviceType::Pdf ? QStringLiteral("Arquivos PDF (*.pdf)")
                                               : QStringLiteral("Planilhas do Excel (*.xlsx)");
    return ui::dialogs().saveFileName(request).value_or(QString());
}

} // namespace

void printReport(Report &report) {
    const DeviceType device = report.output.device.value_or(DeviceType::Screen);
    const ReportDocument doc = layoutReport(report);
    switch (device) {
    case DeviceType::Screen:
        previewService().showPreview(doc, report.output);
        return;
    case DeviceType::Printer: {
        QPrinter printer(QPrinter::HighResolution);
        if (report.output.showPrintDialog) {
            if (!previewService().choosePrinter(printer, doc.pageCount()))
                return;
        } else if (QPrinterInfo::defaultPrinter().isNull()) {
            // The wording the exception handler already translates for the user.
            throw ReportError(QStringLiteral("There is no default printer currently selected"));
        }
        printDocument(doc, printer);
        return;
    }
    case DeviceType::Pdf:
    case DeviceType::Spreadsheet: {
        QString file = report.output.fileName;
        if (file.isEmpty() && report.output.showPrintDialog)
            file = askFileName(device, report.layout.name);
        if (file.isEmpty()) {
            if (report.output.showPrintDialog)
                return; // the user cancelled the file choice
            throw ReportError(QStringLiteral("Arquivo de saída do relatório não informado"));
        }
        saveDocument(doc, device, file, report.output);
        return;
    }
    }
}

void printReportToFile(Report &report, const QString &deviceType, const QString &fileName, bool streamCopy,
                       const QString &author) {
    const auto device = deviceTypeFromName(deviceType);
    if (!device)
        throw ReportError(QStringLiteral("Dispositivo de impressão desconhecido: %1").arg(deviceType));
    OutputSettings &out = report.output;
    struct Restore {
        OutputSettings &out;
        ~Restore() {
            out.device = DeviceType::Screen;
            out.showPrintDialog = true;
        }
    } restore{out};
    out.allowPrintToFile = true;
    out.showPrintDialog = false;
    out.device = *device;
    out.fileName = fileName;
    out.pdf.author = author;
    out.pdf.title = QStringLiteral("QUVA");
    out.pdf.openAfter = false;
    printReport(report);
    if (streamCopy)
        savePdfToFile(report, fileName);
}

void savePdfToFile(Report &report, const QString &fileName) {
    const ReportDocument doc = layoutReport(report);
    const QByteArray bytes = renderPdf(doc, report.output.pdf);
    // Report callers catch the engine's own error; the text says which file and why, in Portuguese.
    try {
        vesko::files::saveWhole(fileName, bytes);
    } catch (const vesko::FileError &e) {
        throw ReportError(e.message());
    }
}

} // namespace vesko::report
