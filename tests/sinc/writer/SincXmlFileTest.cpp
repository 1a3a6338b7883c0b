#include "sinc/writer/SincXmlFile.h"

#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every UTF-16 unit of the literal, NULs and a leading U+FFFE included.
template <size_t N> QString u16(const char16_t (&s)[N]) {
    return QString(reinterpret_cast<const QChar *>(s), qsizetype(N - 1));
}

QByteArray elementLine(const QString &value) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SincXmlFile file(&buffer);
    file.writeElement(u"v", value);
    file.flush();
    return buffer.data();
}

} // namespace

TEST(SincXmlFile, ElementValuesAreEscapedAndEncodedAsUtf8) {
    struct Case {
        QString value;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("A & B <c> d"), "A &amp; B &lt;c&gt; d"},
        {QStringLiteral("São"), "S\xC3\xA3o"}, // two bytes per accented letter
        {QStringLiteral("aspas \" e '"), "aspas \" e '"},
        {u16(u"a\u0001b\u001Fc\u0000d"), "abcd"}, // control characters dropped
        {u16(u"t\tl\nr\r"), "t\tl r "},           // a tab stays; a lone LF or CR is a blank
        {QStringLiteral("PAGAMENTO DE\r\nCONSIGNACAO\r\n"), "PAGAMENTO DE CONSIGNACAO "}, // CR LF: one blank
        {QStringLiteral("a\r\r\nb\n\nc"), "a  b  c"},   // each break counts once
        {u16(u"\U0001F600"), "\xF0\x9F\x98\x80"}, // a pair becomes four bytes
        {u16(u"x\xD800y\xDC00z"), "xyz"},         // unpaired surrogates dropped
        {u16(u"\uFFFE\uFFFF\u00A0"), "\xC2\xA0"}, // non-characters dropped
        {QString(), ""},
        {QString(3000, u'&'), QByteArray("&amp;").repeated(3000)}, // the widest escape, many times
    };
    for (const auto &c : cases)
        EXPECT_EQ(elementLine(c.value), "        <v>" + c.bytes + "</v>\r\n") << c.value.toStdString();
}

TEST(SincXmlFile, FramingLinesAndByteOrderMark) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SincXmlFile file(&buffer);
    file.writeByteOrderMark();
    file.writeDeclaration();
    file.openTag(0, u"raiz");
    file.openTag(SincXmlFile::RecordIndent, u"reg");
    file.GravaLinha(2, u"livre & <sem escape>");
    file.closeTag(SincXmlFile::RecordIndent, u"reg");
    file.closeTag(0, u"raiz");
    EXPECT_TRUE(buffer.data().isEmpty()); // nothing reaches the device before flush
    file.flush();
    EXPECT_EQ(buffer.data(),
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<raiz>\r\n    <reg>\r\n  livre & <sem escape>\r\n    </reg>\r\n</raiz>\r\n"));
    EXPECT_EQ(file.lineCount(), 6);
}

// Tags are encoded as the values are (without escaping), at their indentation, and every element
// and tag line counts once, however long the buffer has grown before it.
TEST(SincXmlFile, TagsAndElementsAfterALongBufferKeepTheirBytes) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SincXmlFile file(&buffer);
    QByteArray expected;
    for (int i = 0; i < 2000; ++i) {
        file.openTag(SincXmlFile::RecordIndent, u"ação");
        file.writeElement(u"código", QStringLiteral("nº %1 <&>").arg(i));
        file.writeElement(u"v", QString());
        file.closeTag(SincXmlFile::RecordIndent, u"ação");
        expected += "    <a\xC3\xA7\xC3\xA3o>\r\n        <c\xC3\xB3" "digo>n\xC2\xBA " + QByteArray::number(i) +
                    " &lt;&amp;&gt;</c\xC3\xB3" "digo>\r\n        <v></v>\r\n    </a\xC3\xA7\xC3\xA3o>\r\n";
    }
    file.flush();
    EXPECT_EQ(buffer.data(), expected);
    EXPECT_EQ(file.lineCount(), 8000);
}

// An element named by its tag's bytes, made once for a layout's order, is the same line as one
// named by the tag's text: accented and unpaired characters of the name, escaped values.
TEST(SincXmlFile, AnElementNamedByItsTagsBytesIsTheSameLine) {
    const struct {
        QString tag, value;
    } cases[] = {
        {QStringLiteral("v"), QStringLiteral("1")},
        {QStringLiteral("código"), QStringLiteral("nº 7 <&>")},
        {u16(u"a\xD800b"), QStringLiteral("x")},
        {QStringLiteral("historico"), QString(3000, u'&')},
        {QStringLiteral("vazio"), QString()},
    };
    for (const auto &c : cases) {
        QBuffer porTexto, porBytes;
        porTexto.open(QIODevice::WriteOnly);
        porBytes.open(QIODevice::WriteOnly);
        SincXmlFile a(&porTexto), b(&porBytes);
        const QByteArray tag = SincXmlFile::tagBytes(c.tag);
        for (int i = 0; i < 3; ++i) {
            a.writeElement(c.tag, c.value);
            b.writeElement(QByteArrayView(tag), c.value);
        }
        a.flush();
        b.flush();
        EXPECT_EQ(porBytes.data(), porTexto.data()) << c.tag.toStdString();
        EXPECT_EQ(b.lineCount(), 3);
    }
}

TEST(SincXmlFile, PendingLinesAreDroppedWithTheDeviceAndWriteFailuresRaise) {
    QBuffer first;
    first.open(QIODevice::WriteOnly);
    SincXmlFile file(&first);
    file.GravaLinha(0, u"a");
    file.flush();
    file.GravaLinha(0, u"half a record");
    file.setDevice(nullptr);
    EXPECT_EQ(first.data(), "a\r\n");

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    file.setDevice(&readOnly);
    file.GravaLinha(0, u"x");
    EXPECT_THROW(file.flush(), vesko::Error);
}

TEST(SincXmlFile, CompleteRecordsReachTheDeviceInChunksAndAHalfRecordNever) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SincXmlFile file(&buffer);
    const auto record = [&](int n) {
        file.openTag(SincXmlFile::RecordIndent, u"reg");
        file.writeElement(u"n", QString::number(n));
        file.closeTag(SincXmlFile::RecordIndent, u"reg");
    };
    QByteArray expected;
    for (int n = 0; n < 3; ++n)
        expected += "    <reg>\r\n        <n>" + QByteArray::number(n) + "</n>\r\n    </reg>\r\n";

    record(0);
    file.commitRecord();
    EXPECT_TRUE(buffer.data().isEmpty()); // a small record waits for the chunk
    record(1);
    file.commitRecord();
    record(2);
    file.commitRecord();
    file.openTag(SincXmlFile::RecordIndent, u"reg"); // the record an error interrupts
    file.writeCommitted();
    EXPECT_EQ(buffer.data(), expected);
    file.setDevice(nullptr);
    EXPECT_EQ(buffer.data(), expected);

    // Records that fill a chunk are written at their end, whole.
    QBuffer big;
    big.open(QIODevice::WriteOnly);
    file.setDevice(&big);
    int written = 0;
    while (big.data().isEmpty()) {
        record(written++);
        file.commitRecord();
    }
    EXPECT_GE(big.data().size(), SincXmlFile::ChunkSize);
    EXPECT_TRUE(big.data().endsWith("    </reg>\r\n"));
    EXPECT_EQ(big.data().count("<reg>"), written);
}

TEST(SincXmlFile, ADiskThatFillsUpMidFileNamesTheFileAndTheReason) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // /dev/full answers every write with "no space left", as a disk that fills while a court file is
    // being written.
    QFile f(QStringLiteral("/dev/full"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    SincXmlFile xml(&f);
    xml.writeDeclaration();
    xml.openTag(0, u"empenhos");
    try {
        xml.flush();
        FAIL() << "no error";
    } catch (const vesko::FileError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\": não há espaço livre no disco."));
    }
}
