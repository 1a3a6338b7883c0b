#include "platform/sys/Paths.h"
#include "platform/sys/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vesko;

namespace {

// Sets or unsets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    EnvGuard(const char *name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~EnvGuard() { m_old ? qputenv(m_name, *m_old) : qunsetenv(m_name); }

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

} // namespace

TEST(Paths, ExecutableFolderCanBePointedElsewhereByTests) {
    const QString real = QCoreApplication::applicationDirPath();
    EXPECT_EQ(paths::executableFolder(), real);
    EXPECT_FALSE(paths::executableFolder().endsWith(u'/'));
    paths::setExecutableFolderForTests(QStringLiteral("/tmp/exe/"));
    paths::setExecutableFileNameForTests(QStringLiteral("vesko9.exe"));
    EXPECT_EQ(paths::executableFolder(), QStringLiteral("/tmp/exe"));
    EXPECT_EQ(paths::executableFileName(), QStringLiteral("vesko9.exe"));
    paths::setExecutableFolderForTests({});
    paths::setExecutableFileNameForTests({});
    EXPECT_EQ(paths::executableFolder(), real);
    EXPECT_EQ(paths::executableFileName(), QStringLiteral("test_platform"));
}

TEST(Paths, AppDataIsReadAsItIsAndStoodInForOnlyWhenUnset) {
    QTemporaryDir home;
    EnvGuard homeGuard("HOME", home.path().toLocal8Bit());
    {
        EnvGuard a("APPDATA", QByteArray("/srv/perfil"));
        EXPECT_EQ(paths::appData(), QStringLiteral("/srv/perfil"));
    }
    {
        EnvGuard a("APPDATA", QByteArray("  "));
        EXPECT_EQ(paths::appData(), QStringLiteral("  ")); // blank counts: the caller decides
    }
    EnvGuard a("APPDATA", std::nullopt);
    {
        EnvGuard x("XDG_CONFIG_HOME", QByteArray("/cfg"));
        EXPECT_EQ(paths::appData(), QStringLiteral("/cfg"));
    }
    EnvGuard x("XDG_CONFIG_HOME", QByteArray(""));
    EXPECT_EQ(paths::appData(), home.path() + QStringLiteral("/.config"));
}

TEST(Paths, FileNamesAreResolvedWithoutRegardToCase) {
    QTemporaryDir dir;
    const auto touch = [&](const char *name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("quva.ini");
    touch("Veskoparam.ini");
    touch("VESKOPARAM.INI");
    EXPECT_EQ(paths::resolveFileCase(dir.filePath(QStringLiteral("QUVA.INI"))),
              dir.filePath(QStringLiteral("quva.ini")));
    // Several candidates: the first in code-point order, whatever the locale.
    EXPECT_EQ(paths::resolveFileCase(dir.filePath(QStringLiteral("veskoparam.ini"))),
              dir.filePath(QStringLiteral("VESKOPARAM.INI")));
    EXPECT_EQ(paths::resolveFileCase(dir.filePath(QStringLiteral("Veskoparam.ini"))),
              dir.filePath(QStringLiteral("Veskoparam.ini")));
    EXPECT_EQ(paths::resolveFileCase(dir.filePath(QStringLiteral("MIRVOPARAM.INI"))),
              dir.filePath(QStringLiteral("MIRVOPARAM.INI")));
    EXPECT_EQ(paths::resolveFileCase(dir.filePath(QStringLiteral("nada/QUVA.INI"))),
              dir.filePath(QStringLiteral("nada/QUVA.INI")));
}

TEST(SystemInfo, FactsHaveTheFormTheSessionContextPushes) {
    EXPECT_FALSE(sysinfo::computerName().isEmpty());
    EXPECT_FALSE(sysinfo::userName().isEmpty());
    const QString address = sysinfo::hostIPv4Address();
    if (!address.isEmpty()) // a host whose name does not resolve has none
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(address).hasMatch())
            << address.toStdString();
    EXPECT_FALSE(sysinfo::osDescription().isEmpty());
}
