#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vesko::paths {

namespace {
QString g_folderOverride;
QString g_fileNameOverride;
} // namespace

QString executableFolder() {
    if (!g_folderOverride.isEmpty())
        return g_folderOverride;
    return QCoreApplication::applicationDirPath();
}

QString executableFileName() {
    if (!g_fileNameOverride.isEmpty())
        return g_fileNameOverride;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void setExecutableFolderForTests(const QString &folder) {
    g_folderOverride = folder;
    while (g_folderOverride.size() > 1 && g_folderOverride.endsWith(u'/'))
        g_folderOverride.chop(1);
}

void setExecutableFileNameForTests(const QString &fileName) {
    g_fileNameOverride = fileName;
}

QString environmentVariable(const char *name) {
    return qEnvironmentVariable(name);
}

QString appData() {
    if (qEnvironmentVariableIsSet("APPDATA"))
        return qEnvironmentVariable("APPDATA");
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString resolveFileCase(const QString &path) {
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return path;
    QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end()); // code-point order, whatever the locale
    const QString wanted = info.fileName();
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            const qsizetype slash = path.lastIndexOf(u'/');
            return slash < 0 ? name : path.left(slash + 1) + name;
        }
    }
    return path;
}

} // namespace vesko::paths
