#pragma once

#include <QString>
#include <QStringList>

namespace vesko::sysinfo {

// The desktop application that opens a MIME type, found as the freedesktop.org rules say: the
// defaults of the mimeapps.list files (the user's, then the system's, desktop-specific lists first),
// then those of the old defaults.list files; else the added associations less the removed ones; else
// the installed applications' own cache (mimeinfo.cache). An application counts only while its
// .desktop file is installed. Answers the desktop file id ("org.gnome.Evince.desktop"); empty when no
// application opens the type.
QString defaultApplicationFor(const QString &mimeType);

// The folders searched, in order of precedence, as the environment gives them
// (XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS and XDG_CURRENT_DESKTOP).
QStringList mimeAppsListFiles();
QStringList applicationFolders();

} // namespace vesko::sysinfo
