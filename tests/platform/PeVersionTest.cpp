#include "platform/sys/PeVersion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using vesko::pe::FileVersion;

namespace {

void put32(QByteArray &image, qsizetype at, quint32 v) {
    qToLittleEndian<quint32>(v, image.data() + at);
}
quint32 get32(const QByteArray &image, qsizetype at) {
    return qFromLittleEndian<quint32>(image.constData() + at);
}

} // namespace

TEST(PeVersion, ReadsBackTheFourNumbersOfTheFixedBlock) {
    for (const FileVersion v : {FileVersion{8, 0, 0, 387}, FileVersion{8, 0, 3, 87},
                                FileVersion{65535, 1, 2, 65535}, FileVersion{0, 0, 0, 0}}) {
        const auto read = vesko::pe::fileVersionOf(vesko::pe::imageWithVersion(v));
        ASSERT_TRUE(read.has_value()) << v.toString().toStdString();
        EXPECT_EQ(*read, v);
    }
    EXPECT_EQ(FileVersion({8, 0, 0, 387}).toString(), QStringLiteral("8.0.0.387"));
}

TEST(PeVersion, ComparesAsNumbersNotAsJoinedDigits) {
    const FileVersion minimum{8, 0, 0, 387};
    EXPECT_LT(FileVersion({8, 0, 0, 386}), minimum);
    EXPECT_EQ(FileVersion({8, 0, 0, 387}), minimum);
    EXPECT_GT(FileVersion({8, 0, 3, 87}), minimum); // "80387" < "800387" as digits
    EXPECT_GT(FileVersion({8, 1, 0, 0}), minimum);  // "8100" as digits
    EXPECT_LT(FileVersion({7, 99, 99, 9999}), minimum);
}

TEST(PeVersion, ReadsAFileOnDiskAndAnswersNothingForOtherFiles) {
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("dorna8.exe"));
    {
        QFile f(exe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vesko::pe::imageWithVersion({8, 2, 1, 5}));
    }
    EXPECT_EQ(vesko::pe::readFileVersion(exe), FileVersion({8, 2, 1, 5}));
    EXPECT_FALSE(vesko::pe::readFileVersion(dir.filePath(QStringLiteral("missing.exe"))).has_value());

    const QString empty = dir.filePath(QStringLiteral("empty.exe"));
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(vesko::pe::readFileVersion(empty).has_value());
    EXPECT_FALSE(vesko::pe::fileVersionOf(QByteArray("#!/bin/sh\necho MZ\n")).has_value());
}

// Every damaged or truncated image answers "no version" without reading outside the bytes.
TEST(PeVersion, DamagedImagesHaveNoVersion) {
    const QByteArray good = vesko::pe::imageWithVersion({8, 0, 0, 387});
    ASSERT_TRUE(vesko::pe::fileVersionOf(good).has_value());

    // Cut anywhere before the end of the version block (the section's padding follows it).
    const qsizetype rsrc = 0x200;
    const qsizetype blockEnd = rsrc + 0x58 + 92;
    for (qsizetype cut = 0; cut < blockEnd; cut += 7)
        EXPECT_FALSE(vesko::pe::fileVersionOf(good.left(cut)).has_value()) << cut;
    EXPECT_TRUE(vesko::pe::fileVersionOf(good.left(blockEnd)).has_value());

    struct Damage {
        const char *what;
        qsizetype at;
        quint32 value;
    };
    const Damage damages[] = {
        {"PE offset past the end", 0x3C, 0x7FFFFFF0},
        {"PE signature", 0x40, 0x12345678},
        {"optional header magic", 0x40 + 24, 0x0},
        {"no resource directory", 0x40 + 24 + 96 + 16, 0},
        {"resource outside every section", 0x40 + 24 + 96 + 16, 0x9000},
        {"no version type", rsrc + 16, 3},
        {"type leads to data, not a directory", rsrc + 20, 0x18},
        {"sub-directory offset past the end", rsrc + 20, 0x80000000u | 0x7FFF0000u},
        {"data address past the section", rsrc + 0x48, 0x5000},
        {"data size past the end", rsrc + 0x4C, 0x100000},
        {"fixed block signature", rsrc + 0x58 + 40, 0xFEEF04BC},
        {"key", rsrc + 0x58 + 6, 0x00530055},
    };
    for (const Damage &d : damages) {
        QByteArray image = good;
        put32(image, d.at, d.value);
        EXPECT_FALSE(vesko::pe::fileVersionOf(image).has_value()) << d.what;
    }

    // A self-referencing directory is followed at most three levels deep.
    QByteArray loop = good;
    put32(loop, rsrc + 0x18 + 20, 0x80000000u | 0x18);
    EXPECT_FALSE(vesko::pe::fileVersionOf(loop).has_value());
    EXPECT_EQ(get32(good, rsrc + 0x58 + 40), 0xFEEF04BDu);
}
