#include "platform/sys/DesktopDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace vesko::sysinfo {

namespace {

QStringList folderList(const char *variable, const QString &fallback) {
    const QString value = qEnvironmentVariable(variable);
    QStringList out;
    for (const QString &f : (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts))
        out << QDir::cleanPath(f);
    return out;
}

QString homeFolder(const char *variable, const QString &underHome) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(value.isEmpty() ? QDir::homePath() + underHome : value);
}

QStringList configFolders() {
    return QStringList{homeFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))} +
           folderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList dataFolders() {
    return QStringList{homeFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"))} +
           folderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The desktop files of one section of a list file that name this type, in their order.
struct ListFile {
    QStringList defaults, added, removed;
};

ListFile readListFile(const QString &path, const QString &mimeType, const QString &cacheSection) {
    ListFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != mimeType)
            continue;
        const QStringList ids = line.mid(eq + 1).split(u';', Qt::SkipEmptyParts);
        if (section == QLatin1String("Default Applications"))
            out.defaults += ids;
        else if (section == QLatin1String("Added Associations") || section == cacheSection)
            out.added += ids;
        else if (section == QLatin1String("Removed Associations"))
            out.removed += ids;
    }
    return out;
}

// Desktop file ids of the installed applications: the path below an applications folder with "/"
// turned into "-".
QSet<QString> installedApplications() {
    QSet<QString> ids;
    for (const QString &folder : applicationFolders()) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ids.insert(QDir(folder).relativeFilePath(path).replace(u'/', u'-'));
        }
    }
    return ids;
}

} // namespace

QStringList mimeAppsListFiles() {
    QStringList desktops;
    for (const QString &d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList folders = configFolders();
    for (const QString &f : dataFolders())
        folders << f + QStringLiteral("/applications");
    QStringList files;
    for (const QString &folder : folders) {
        for (const QString &d : desktops)
            files << folder + u'/' + d + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

QStringList applicationFolders() {
    QStringList out;
    for (const QString &f : dataFolders())
        out << f + QStringLiteral("/applications");
    return out;
}

QString defaultApplicationFor(const QString &mimeType) {
    const QSet<QString> installed = installedApplications();
    const QStringList lists = mimeAppsListFiles();
    QList<ListFile> read;
    for (const QString &path : lists)
        read.append(readListFile(path, mimeType, QString()));

    // The deprecated defaults.list of the applications folders still counts, after every mimeapps.list.
    for (const QString &folder : applicationFolders())
        read.append(
            {readListFile(folder + QStringLiteral("/defaults.list"), mimeType, QString()).defaults, {}, {}});
    for (const ListFile &f : read)
        for (const QString &id : f.defaults)
            if (installed.contains(id))
                return id;

    // An association removed by a list of higher precedence no longer counts further down.
    QSet<QString> removed;
    for (const ListFile &f : read) {
        for (const QString &id : f.added)
            if (installed.contains(id) && !removed.contains(id))
                return id;
        for (const QString &id : f.removed)
            removed.insert(id);
    }
    for (const QString &folder : applicationFolders()) {
        const ListFile cache =
            readListFile(folder + QStringLiteral("/mimeinfo.cache"), mimeType, QStringLiteral("MIME Cache"));
        for (const QString &id : cache.added)
            if (installed.contains(id) && !removed.contains(id))
                return id;
    }
    return {};
}

} // namespace vesko::sysinfo
