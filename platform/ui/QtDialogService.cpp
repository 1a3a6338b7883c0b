#include "platform/ui/QtDialogService.h"

#include "platform/ui/Application.h"
#include "platform/ui/PickerFolders.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vesko::ui {

namespace {

QString buttonText(Button b) {
    switch (b) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("Cancelar");
    case Button::Abort: return QStringLiteral("Abortar");
    case Button::Retry: return QStringLiteral("Repetir");
    case Button::Ignore: return QStringLiteral("Ignorar");
    case Button::Yes: return QStringLiteral("&Sim");
    case Button::No: return QStringLiteral("&Não");
    case Button::Close: return QStringLiteral("Fechar");
    case Button::Help: return QStringLiteral("Ajuda");
    case Button::All: return QStringLiteral("Todos");
    case Button::NoToAll: return QStringLiteral("Não para todos");
    case Button::YesToAll: return QStringLiteral("Sim para todos");
    case Button::None: break;
    }
    return {};
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString defaultCaption(const Message &m) {
    if (m.kind == MessageKind::TypedDialog) {
        switch (m.icon) {
        case Icon::Warning: return QStringLiteral("Aviso");
        case Icon::Error: return QStringLiteral("Erro");
        case Icon::Information: return QStringLiteral("Informação");
        case Icon::Question: return QStringLiteral("Confirmação");
        case Icon::None: break;
        }
    }
    return QApplication::applicationName();
}

} // namespace

// The buttons keep the program's order (hence the action role: Qt would reorder roles to the
// desktop's custom). Enter and Escape follow defaultButtonOf and escapeButtonOf.
Button QtDialogService::show(const Message &message) {
    // The program is ending on a termination request: nobody answers a box any more, and one shown
    // now would hold the end. Every box answers as closed, the answer that goes on with nothing.
    if (terminationRequested())
        return Button::None;
    const QList<Button> buttons = message.buttons.isEmpty() ? QList<Button>{Button::Ok} : message.buttons;
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(qtIcon(message.icon));
    box.setWindowTitle(message.caption.isEmpty() ? defaultCaption(message) : message.caption);
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Texts such as "vá ao Módulo <Zadiva>" must show as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);

    QList<std::pair<QPushButton *, Button>> made;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const Button b = buttons[i];
        QPushButton *qb = box.addButton(message.buttonTexts.value(i, buttonText(b)), QMessageBox::ActionRole);
        if (i < message.buttonTexts.size())
            qb->setCursor(Qt::PointingHandCursor); // relabelled choices, as the users know them
        made.append({qb, b});
    }
    auto find = [&](Button wanted) -> QPushButton * {
        for (const auto &[qb, b] : made)
            if (b == wanted)
                return qb;
        return nullptr;
    };

    Message shown = message;
    shown.buttons = buttons;
    box.setDefaultButton(find(defaultButtonOf(shown)));
    if (QPushButton *escape = find(escapeButtonOf(shown)))
        box.setEscapeButton(escape); // without one Qt lets only a lone button close the box

    box.exec();
    for (const auto &[qb, b] : made) {
        if (box.clickedButton() == qb)
            return b;
    }
    return Button::None;
}

std::optional<QString> QtDialogService::inputText(const QString &caption, const QString &prompt,
                                                  const QString &value, bool secret) {
    if (terminationRequested())
        return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                               secret ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {

// A proposed name may carry its own folder (a remembered output file): that folder is asked for.
QString startPath(const FileRequest &r) {
    const QFileInfo proposed(r.fileName);
    const QString asked = proposed.isAbsolute() ? proposed.absolutePath() : r.folder;
    const QString folder = startFolder(fileKind(r), asked);
    return r.fileName.isEmpty() ? folder : QDir(folder).filePath(proposed.fileName());
}

} // namespace

std::optional<QString> QtDialogService::openFileName(const FileRequest &r) {
    if (terminationRequested())
        return std::nullopt;
    const QString name =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), r.caption, startPath(r), r.filter);
    if (name.isEmpty())
        return std::nullopt;
    rememberFolder(fileKind(r), name);
    return name;
}

std::optional<QString> QtDialogService::saveFileName(const FileRequest &r) {
    if (terminationRequested())
        return std::nullopt;
    const QString name =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), r.caption, startPath(r), r.filter);
    if (name.isEmpty())
        return std::nullopt;
    rememberFolder(fileKind(r), name);
    return name;
}

std::optional<QString> QtDialogService::folderName(const QString &caption, const QString &folder) {
    if (terminationRequested())
        return std::nullopt;
    const QString name = QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption,
                                                           startFolder(QString(), folder));
    if (name.isEmpty())
        return std::nullopt;
    rememberFolder(QString(), name);
    return name;
}

bool QtDialogService::openWithDesktop(const QString &pathOrUrl) {
    const QUrl url = pathOrUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                             pathOrUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
                         ? QUrl(pathOrUrl)
                         : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

std::optional<QFont> QtDialogService::fontChoice(const QFont &initial) {
    if (terminationRequested())
        return std::nullopt;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogService::colorChoice(const QColor &initial) {
    if (terminationRequested())
        return std::nullopt;
    const QColor color = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace vesko::ui
