/*
 * Starts real programs through ExecutaPrograma and judges the result by the files they leave, then
 * checks the answer for command lines that start nothing.
 */
#include "core/errors/TrataErrosServicos.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The started program runs on its own; wait (generously) for the file it leaves.
bool appears(const QString &path) {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(path))
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(ExecutaPrograma, StartsTheProgramWithItsArgumentsAndNoShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString withBlank = dir.filePath(QStringLiteral("a b.txt"));
    const QString notExpanded = dir.filePath(QStringLiteral("$(echo z)"));
    // The quotes must keep "a b.txt" as one argument, and $(echo z) must reach touch as plain
    // text. Splitting at the blank would leave a file "a"; a shell would leave "z".
    EXPECT_TRUE(ExecutaPrograma(QStringLiteral("/usr/bin/touch \"%1\" \"%2\"").arg(withBlank, notExpanded)));
    EXPECT_TRUE(appears(withBlank));
    EXPECT_TRUE(appears(notExpanded));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("z"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
}

// Covers an empty command, one of blanks only and a program that does not exist.
TEST(ExecutaPrograma, AnswersFalseWhenNothingStarts) {
    EXPECT_FALSE(ExecutaPrograma(QString()));
    EXPECT_FALSE(ExecutaPrograma(QStringLiteral("   ")));
    EXPECT_FALSE(ExecutaPrograma(QStringLiteral("/nonexistent/editor arquivo.txt")));
}

} // namespace
