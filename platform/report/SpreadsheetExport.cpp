#include "platform/report/SpreadsheetExport.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportError.h"
#include "platform/sys/FileErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace vesko::report {

namespace {

constexpr double kSnapMm = 1.0;    // boxes closer than this share a column or a row
constexpr double kMmPerChar = 1.9; // spreadsheet column width unit
constexpr double kPxPerMm = 96.0 / 25.4;

bool exported(const Box &b, unsigned kinds) {
    switch (b.source) {
    case BoxSource::Text:
        return (kinds & ExportText) && !b.text.isEmpty();
    case BoxSource::Image:
        return kinds & ExportImage;
    case BoxSource::Line:
        return false; // a line has no cell of its own
    case BoxSource::Shape:
        return false;
    }
    return false;
}

// Sorted positions merged when closer than the snap distance; returns the kept positions.
std::vector<double> snapped(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v) {
        if (out.empty() || x - out.back() > kSnapMm)
            out.push_back(x);
    }
    return out;
}

int slot(const std::vector<double> &positions, double x) {
    const auto it = std::upper_bound(positions.begin(), positions.end(), x + kSnapMm);
    return std::max(0, int(it - positions.begin()) - 1);
}

struct Cell {
    QString text;
    QVariant value;
    const Box *box = nullptr;
};

class Workbook {
public:
    explicit Workbook(const QString &path) : m_wb(workbook_new(QFile::encodeName(path).constData())) {
        if (!m_wb)
            throw ReportError(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
    }
    ~Workbook() {
        if (m_wb)
            workbook_close(m_wb); // an error already being reported
    }
    lxw_workbook *get() const { return m_wb; }
    lxw_error close() {
        lxw_error e = workbook_close(m_wb);
        m_wb = nullptr;
        return e;
    }
    lxw_format *format(const Box &b, bool number) {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(b.font.bold)
                                .arg(b.font.italic)
                                .arg(int(b.align))
                                .arg(number ? excelNumberFormat(b.displayFormat) : QString())
                                .arg(b.font.pointSize);
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(m_wb);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, b.font.pointSize);
        if (b.font.bold)
            format_set_bold(f);
        if (b.font.italic)
            format_set_italic(f);
        if (b.align == Align::Right)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (b.align == Align::Center)
            format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (number)
            format_set_num_format(f, excelNumberFormat(b.displayFormat).toUtf8().constData());
        m_formats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    std::map<QString, lxw_format *> m_formats;
};

} // namespace

void writeSpreadsheet(const ReportDocument &doc, const QString &fileName, const SpreadsheetSettings &settings,
                      const QString &title) {
    // The spreadsheet library writes to a path of its own; the workbook is built in a private folder
    // and then goes to the user's file through the program's one writer, so a full disk or a failure
    // leaves the user's previous file whole.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw ReportError(QStringLiteral("Não foi possível gravar a planilha \"%1\": não foi possível criar a "
                                         "pasta temporária (%2).")
                              .arg(fileName, scratch.errorString()));
    const QString part = scratch.filePath(QStringLiteral("planilha.xlsx"));

    // Grid: columns from every page, rows page after page.
    std::vector<Page> pages;
    pages.reserve(size_t(doc.pageCount()));
    for (int i = 0; i < doc.pageCount(); ++i)
        pages.push_back(doc.page(i));
    std::vector<double> lefts;
    for (const Page &p : pages) {
        for (const Box &b : p.boxes) {
            if (exported(b, settings.components))
                lefts.push_back(b.rect.left());
        }
    }
    const std::vector<double> columns = snapped(lefts);
    std::map<std::pair<int, int>, Cell> cells;
    std::vector<double> rowHeights; // points
    std::vector<std::pair<std::pair<int, int>, const Box *>> images;
    int rowBase = 0;
    for (const Page &p : pages) {
        std::vector<double> tops;
        for (const Box &b : p.boxes) {
            if (exported(b, settings.components))
                tops.push_back(b.rect.top());
        }
        const std::vector<double> rows = snapped(tops);
        for (size_t k = 0; k < rows.size(); ++k) {
            const double next = k + 1 < rows.size() ? rows[k + 1] : rows[k] + 5.0;
            rowHeights.push_back(std::min(409.0, (next - rows[k]) * 72.0 / 25.4));
        }
        for (const Box &b : p.boxes) {
            if (!exported(b, settings.components))
                continue;
            const int row = rowBase + slot(rows, b.rect.top());
            const int col = slot(columns, b.rect.left());
            if (b.kind == BoxKind::Image) {
                images.push_back({{row, col}, &b});
                continue;
            }
            Cell &cell = cells[{row, col}];
            if (cell.box) {
                cell.text += QLatin1Char(' ') + (b.fullText.isEmpty() ? b.text : b.fullText);
                cell.value = QVariant();
            } else {
                cell.text = b.fullText.isEmpty() ? b.text : b.fullText;
                cell.value = b.value;
                cell.box = &b;
            }
        }
        rowBase += int(rows.size());
    }

    {
        Workbook wb(part);
        const QByteArray titleBytes = title.toUtf8();
        const QByteArray author = settings.author.toUtf8();
        lxw_doc_properties props{};
        props.title = const_cast<char *>(titleBytes.constData());
        props.author = const_cast<char *>(author.constData());
        workbook_set_properties(wb.get(), &props);
        if (!settings.applicationName.isEmpty()) {
            // The package's own application entry is fixed by the library; the program's name goes
            // into a custom property of the same name.
            workbook_set_custom_property_string(wb.get(), "Application",
                                                settings.applicationName.toUtf8().constData());
        }
        lxw_worksheet *ws = workbook_add_worksheet(wb.get(), "Relatório");
        for (size_t c = 0; c < columns.size(); ++c) {
            const double width = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 30.0;
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(1.0, width / kMmPerChar), nullptr);
        }
        for (size_t r = 0; r < rowHeights.size(); ++r)
            worksheet_set_row(ws, lxw_row_t(r), std::max(1.0, rowHeights[r]), nullptr);
        for (const auto &[pos, cell] : cells) {
            const bool number = isNumeric(cell.value);
            lxw_format *f = wb.format(*cell.box, number);
            if (number)
                worksheet_write_number(ws, lxw_row_t(pos.first), lxw_col_t(pos.second),
                                       numericValue(cell.value), f);
            else
                worksheet_write_string(ws, lxw_row_t(pos.first), lxw_col_t(pos.second),
                                       cell.text.toUtf8().constData(), f);
        }
        std::vector<QByteArray> pictures; // the library reads them when the workbook closes
        pictures.reserve(images.size());
        for (const auto &[where, box] : images) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            box->image.save(&buf, "PNG");
            pictures.push_back(png);
            lxw_image_options opt{};
            const double wPx = box->rect.width() * kPxPerMm;
            const double hPx = box->rect.height() * kPxPerMm;
            opt.x_scale = box->image.width() > 0 ? wPx / box->image.width() : 1.0;
            opt.y_scale = box->image.height() > 0 ? hPx / box->image.height() : 1.0;
            worksheet_insert_image_buffer_opt(
                ws, lxw_row_t(where.first), lxw_col_t(where.second),
                reinterpret_cast<const unsigned char *>(pictures.back().constData()),
                size_t(pictures.back().size()), &opt);
        }
        const lxw_error err = wb.close();
        const int systemError = errno;
        if (err != LXW_NO_ERROR)
            throw ReportError(files::message(FileError::Operation::Write, fileName, systemError));
    }
    QFile built(part);
    if (!built.open(QIODevice::ReadOnly))
        throw ReportError(files::message(FileError::Operation::Write, fileName, files::systemErrorOf(built, errno)));
    const QByteArray bytes = built.readAll();
    try {
        files::saveWhole(fileName, bytes);
    } catch (const FileError &e) {
        throw ReportError(e.message());
    }
}

} // namespace vesko::report
