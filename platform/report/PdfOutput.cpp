#include "platform/report/PdfOutput.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/sys/FileErrors.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace vesko::report {

namespace {

QPageLayout pageLayout(const QSizeF &sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

struct Edit {
    qsizetype pos;
    qsizetype removed;
    QByteArray inserted;
};

QByteArray applyEdits(const QByteArray &in, std::vector<Edit> edits) {
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.pos < b.pos; });
    QByteArray out;
    qsizetype at = 0;
    for (const Edit &e : edits) {
        out += in.mid(at, e.pos - at);
        out += e.inserted;
        at = e.pos + e.removed;
    }
    out += in.mid(at);
    return out;
}

qsizetype shifted(qsizetype offset, const std::vector<Edit> &edits) {
    qsizetype delta = 0;
    for (const Edit &e : edits) {
        if (e.pos < offset)
            delta += e.inserted.size() - e.removed;
    }
    return offset + delta;
}

QByteArray utf16Hex(const QString &s) {
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : s) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

QByteArray xmlEscaped(const QString &s) {
    return s.toHtmlEscaped().toUtf8();
}

} // namespace

QByteArray withPdfAuthor(const QByteArray &pdf, const QString &author) {
    if (author.isEmpty())
        return pdf;
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0)
        return pdf;
    const qsizetype xrefPos = pdf.mid(sx + 9, 32).trimmed().split('\n').first().trimmed().toLongLong();
    const qsizetype trailer = pdf.indexOf("trailer", xrefPos);
    const qsizetype infoKey = pdf.indexOf("/Info", trailer);
    if (xrefPos <= 0 || trailer < 0 || infoKey < 0)
        return pdf;
    const int infoObj = pdf.mid(infoKey + 5, 16).trimmed().split(' ').first().toInt();

    // Cross-reference entries: "start count" lines followed by 20-byte entries.
    struct Entry {
        qsizetype at; // position of the 10-digit offset in the file
        qsizetype offset;
        int object;
    };
    std::vector<Entry> entries;
    qsizetype p = pdf.indexOf('\n', xrefPos) + 1;
    while (p > 0 && p < trailer) {
        const qsizetype eol = pdf.indexOf('\n', p);
        const QList<QByteArray> head = pdf.mid(p, eol - p).trimmed().split(' ');
        if (head.size() != 2)
            break;
        const int start = head[0].toInt();
        const int count = head[1].toInt();
        p = eol + 1;
        for (int k = 0; k < count; ++k, p += 20) {
            if (pdf.at(p + 17) == 'n')
                entries.push_back({p, pdf.mid(p, 10).toLongLong(), start + k});
        }
    }
    const auto info =
        std::find_if(entries.begin(), entries.end(), [&](const Entry &e) { return e.object == infoObj; });
    if (info == entries.end())
        return pdf;
    const qsizetype dict = pdf.indexOf("<<", info->offset);
    if (dict < 0)
        return pdf;

    std::vector<Edit> edits;
    edits.push_back({dict + 2, 0, "\n/Author " + utf16Hex(author)});

    // The XMP packet names the author too, as PDF/A wants both to agree.
    const qsizetype titleEnd = pdf.indexOf("</dc:title>");
    if (titleEnd >= 0) {
        const QByteArray creator =
            "\n      <dc:creator><rdf:Seq><rdf:li>" + xmlEscaped(author) + "</rdf:li></rdf:Seq></dc:creator>";
        const qsizetype streamKey = pdf.lastIndexOf("stream", titleEnd);
        const qsizetype lengthKey = pdf.lastIndexOf("/Length", streamKey);
        if (streamKey >= 0 && lengthKey >= 0) {
            const qsizetype numStart = lengthKey + 7;
            qsizetype numEnd = numStart;
            while (numEnd < pdf.size() && (pdf[numEnd] == ' ' || std::isdigit(uchar(pdf[numEnd]))))
                ++numEnd;
            const qsizetype oldLength = pdf.mid(numStart, numEnd - numStart).trimmed().toLongLong();
            edits.push_back(
                {numStart, numEnd - numStart, ' ' + QByteArray::number(oldLength + creator.size())});
            edits.push_back({titleEnd + qsizetype(strlen("</dc:title>")), 0, creator});
        }
    }

    QByteArray out = applyEdits(pdf, edits);
    std::vector<Edit> all = edits;
    std::sort(all.begin(), all.end(), [](const Edit &a, const Edit &b) { return a.pos < b.pos; });
    for (const Entry &e : entries) {
        const QByteArray digits = QByteArray::number(shifted(e.offset, all)).rightJustified(10, '0');
        out.replace(shifted(e.at, all), 10, digits);
    }
    const qsizetype newSx = out.lastIndexOf("startxref");
    const qsizetype numStart = out.indexOf('\n', newSx) + 1;
    const qsizetype numEnd = out.indexOf('\n', numStart);
    out.replace(numStart, numEnd - numStart, QByteArray::number(shifted(xrefPos, all)) + ' ');
    return out;
}

QByteArray renderPdf(const ReportDocument &doc, const PdfSettings &settings) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(settings.pdfA ? QPagedPaintDevice::PdfVersion_A1b
                                           : QPagedPaintDevice::PdfVersion_1_4);
        writer.setTitle(settings.title);
        writer.setCreator(settings.creator);
        writer.setResolution(1200);
        if (doc.pageCount() > 0)
            writer.setPageLayout(pageLayout(doc.pageSize(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Não foi possível gerar o PDF"));
        const double pxPerMm = writer.resolution() / 25.4;
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(doc.pageSize(i)));
                writer.newPage();
            }
            paintPage(painter, doc.page(i), pxPerMm);
        }
        painter.end();
    }
    return withPdfAuthor(buffer.data(), settings.author);
}

void writePdfFile(const ReportDocument &doc, const QString &fileName, const PdfSettings &settings) {
    const QByteArray bytes = renderPdf(doc, settings);
    // Report callers catch the engine's own error; the text says which file and why, in Portuguese.
    try {
        vesko::files::saveWhole(fileName, bytes);
    } catch (const vesko::FileError &e) {
        throw ReportError(e.message());
    }
}

} // namespace vesko::report
