#include "platform/ui/DialogService.h"

#include "platform/ui/PickerFolders.h"
#include "platform/ui/QtDialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vesko::ui {

namespace {
DialogService *g_installed = nullptr;

QHash<QString, QString> &lastFolders() {
    static QHash<QString, QString> folders;
    return folders;
}
} // namespace

QString startFolder(const QString &kind, const QString &asked) {
    if (!asked.trimmed().isEmpty() && QFileInfo(asked.trimmed()).isDir())
        return asked.trimmed();
    const QString last = lastFolders().value(kind.toLower());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString fileKind(const FileRequest &request) {
    const QString suffix = QFileInfo(request.fileName).suffix();
    if (!suffix.isEmpty())
        return suffix.toLower();
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = firstPattern.match(request.filter);
    return m.hasMatch() ? m.captured(1).toLower() : QStringLiteral("*");
}

void rememberFolder(const QString &kind, const QString &chosen) {
    const QFileInfo info(chosen);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folder.isEmpty())
        lastFolders().insert(kind.toLower(), folder);
}

void forgetFoldersForTests() {
    lastFolders().clear();
}

DialogService &dialogs() {
    if (g_installed)
        return *g_installed;
    static QtDialogService qtService;
    return qtService;
}

void setDialogs(DialogService *service) { g_installed = service; }

Button defaultButtonOf(const Message &message) {
    const QList<Button> &b = message.buttons;
    if (b.isEmpty())
        return Button::Ok;
    if (message.defaultButton != Button::None && b.contains(message.defaultButton))
        return message.defaultButton;
    if (b.contains(Button::Ok))
        return Button::Ok;
    if (b.contains(Button::Yes))
        return Button::Yes;
    return b.front();
}

Button escapeButtonOf(const Message &message) {
    const QList<Button> &b = message.buttons;
    if (b.isEmpty())
        return Button::Ok;
    if (b.contains(Button::Cancel))
        return Button::Cancel;
    if (b.contains(Button::No))
        return Button::No;
    if (b.contains(Button::Ok))
        return Button::Ok;
    return b.size() == 1 ? b.front() : Button::None;
}

void showMessageBox(const QString &caption, const QString &text, Icon icon) {
    Message m;
    m.kind = MessageKind::MessageBox;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    m.buttons = {Button::Ok};
    dialogs().show(m);
}

void showPlainMessage(const QString &text) {
    Message m;
    m.kind = MessageKind::Plain;
    m.text = text;
    dialogs().show(m);
}

} // namespace vesko::ui
