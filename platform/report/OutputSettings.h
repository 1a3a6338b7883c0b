#pragma once

#include <QString>

#include <optional>

namespace vesko::report {

// Where a printing goes. The names are those the program passes around ("Screen", "Printer", "PDF",
// and for spreadsheets "XLSX", with the templates' "XLSData"/"XLSReport" read as the same).
enum class DeviceType { Screen, Printer, Pdf, Spreadsheet };

std::optional<DeviceType> deviceTypeFromName(const QString &name);
QString deviceTypeName(DeviceType type);

enum class ZoomMode { PageWidth, WholePage, Percentage };

struct PreviewSettings {
    bool continuous = false; // pages one under the other instead of one at a time
    ZoomMode zoomMode = ZoomMode::PageWidth;
    int zoomPercent = 100;
    bool searchEnabled = false;
    bool searchVisible = false;
    bool maximised = true;
};

struct PdfSettings {
    QString title;
    QString author;
    QString creator = QStringLiteral("VESKO");
    bool pdfA = false; // PDF/A-1b
    bool openAfter = false;
};

// Kinds of component a spreadsheet export carries over.
enum ExportKind : unsigned {
    ExportText = 1u << 0,
    ExportImage = 1u << 1,
    ExportRichText = 1u << 2,
    ExportBarCode = 1u << 3,
    ExportOther = 1u << 4,
    ExportLine = 1u << 5,
    ExportShape = 1u << 6,
    ExportTable = 1u << 7,
};

struct SpreadsheetSettings {
    QString applicationName;
    QString author;
    unsigned components = ExportText | ExportImage | ExportRichText | ExportBarCode | ExportOther;
    bool openAfter = false;
};

struct OutputSettings {
    std::optional<DeviceType> device = DeviceType::Screen; // nullopt: the report names none
    DeviceType defaultFileDevice = DeviceType::Pdf;        // what the preview offers first when saving
    QString fileName;                                      // for the file devices
    bool showPrintDialog = true;
    bool allowPrintToFile = false;
    PreviewSettings preview;
    PdfSettings pdf;
    SpreadsheetSettings spreadsheet;
};

// What the standard report set-up of the program hands to the engine: the user's zoom (present only
// when the user's settings have their section; the routine reads the key with its default), the
// author name of the installation and the PDF file for a printing that goes straight to a file.
struct StandardReportSettings {
    std::optional<int> zoomPercent;
    QString author;
    QString fileName;
};

} // namespace vesko::report
