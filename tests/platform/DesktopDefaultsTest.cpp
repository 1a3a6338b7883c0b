#include "platform/sys/DesktopDefaults.h"

#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vesko::sysinfo::defaultApplicationFor;

namespace {

class DesktopDefaults : public ::testing::Test {
protected:
    void write(const QString &relative, const QByteArray &content) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void install(const QString &relative) { write(relative, "[Desktop Entry]\nType=Application\n"); }

    QTemporaryDir dir;
};

const QString kPdf = QStringLiteral("application/pdf");

} // namespace

TEST_F(DesktopDefaults, NothingInstalledMeansNoApplication) {
    vesko::test::XdgSandbox sandbox(dir.path().toUtf8());
    EXPECT_EQ(defaultApplicationFor(kPdf), QString());
    write(QStringLiteral("share/applications/mimeinfo.cache"),
          "[MIME Cache]\napplication/pdf=evince.desktop;\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QString()); // listed but not installed
}

TEST_F(DesktopDefaults, TheInstalledApplicationsCacheAnswersWithoutAnyDefault) {
    vesko::test::XdgSandbox sandbox(dir.path().toUtf8());
    install(QStringLiteral("share/applications/evince.desktop"));
    write(QStringLiteral("share/applications/mimeinfo.cache"),
          "[MIME Cache]\napplication/pdfx=other.desktop;\napplication/pdf=evince.desktop;\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("evince.desktop"));
    EXPECT_EQ(defaultApplicationFor(QStringLiteral("image/png")), QString());
}

TEST_F(DesktopDefaults, TheUsersDefaultComesFirstAndOnlyWhileInstalled) {
    vesko::test::XdgSandbox sandbox(dir.path().toUtf8());
    install(QStringLiteral("share/applications/evince.desktop"));
    install(QStringLiteral("share/applications/kde4/okular.desktop")); // id "kde4-okular.desktop"
    write(QStringLiteral("share/applications/mimeinfo.cache"),
          "[MIME Cache]\napplication/pdf=evince.desktop;\n");
    write(QStringLiteral("config/mimeapps.list"),
          "# mine\n[Default Applications]\napplication/pdf=gone.desktop;kde4-okular.desktop;\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("kde4-okular.desktop"));

    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\napplication/pdf=gone.desktop\n");
    write(QStringLiteral("etc/mimeapps.list"),
          "[Default Applications]\napplication/pdf=kde4-okular.desktop\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("kde4-okular.desktop")); // the system's default

    QFile::remove(dir.filePath(QStringLiteral("etc/mimeapps.list")));
    write(QStringLiteral("share/applications/defaults.list"),
          "[Default Applications]\napplication/pdf=kde4-okular.desktop\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("kde4-okular.desktop")); // before the cache
}

TEST_F(DesktopDefaults, ARemovedAssociationNoLongerCountsFurtherDown) {
    vesko::test::XdgSandbox sandbox(dir.path().toUtf8());
    install(QStringLiteral("share/applications/evince.desktop"));
    install(QStringLiteral("data/applications/mupdf.desktop"));
    write(QStringLiteral("share/applications/mimeinfo.cache"),
          "[MIME Cache]\napplication/pdf=evince.desktop;\n");
    write(QStringLiteral("config/mimeapps.list"),
          "[Removed Associations]\napplication/pdf=evince.desktop;\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QString());

    write(QStringLiteral("data/applications/mimeapps.list"),
          "[Added Associations]\napplication/pdf=mupdf.desktop;\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("mupdf.desktop"));
}

TEST_F(DesktopDefaults, TheDesktopsOwnListComesBeforeTheCommonOne) {
    vesko::test::XdgSandbox sandbox(dir.path().toUtf8(), "ubuntu:GNOME");
    install(QStringLiteral("share/applications/evince.desktop"));
    install(QStringLiteral("share/applications/okular.desktop"));
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\napplication/pdf=okular.desktop\n");
    write(QStringLiteral("config/gnome-mimeapps.list"),
          "[Default Applications]\napplication/pdf=evince.desktop\n");
    EXPECT_EQ(defaultApplicationFor(kPdf), QStringLiteral("evince.desktop"));
    EXPECT_EQ(vesko::sysinfo::mimeAppsListFiles().mid(0, 3),
              QStringList({dir.filePath(QStringLiteral("config/ubuntu-mimeapps.list")),
                           dir.filePath(QStringLiteral("config/gnome-mimeapps.list")),
                           dir.filePath(QStringLiteral("config/mimeapps.list"))}));
}
