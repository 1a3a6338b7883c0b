#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesko::ui {

// The kinds of message the program shows: the typed message dialogs of the shared routines, a
// message box with a caption and an icon, and a plain message without caption.
enum class MessageKind { TypedDialog, MessageBox, Plain };

enum class Icon { None, Warning, Error, Information, Question };

// Values are the modal results the program compares against (6 Yes, 7 No, ...).
enum class Button : int {
    None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7,
    Close = 8, Help = 9, All = 12, NoToAll = 13, YesToAll = 14,
};

struct Message {
    MessageKind kind = MessageKind::TypedDialog;
    QString caption;
    QString text; // a lone carriage return breaks the line
    Icon icon = Icon::None;
    QList<Button> buttons{Button::Ok};
    Button defaultButton = Button::None;
    // Captions in place of the buttons' standard ones, in the order of `buttons` ("&Acumulado" for
    // Yes); a button without one keeps its standard caption.
    QStringList buttonTexts;
};

struct FileRequest {
    QString caption;
    QString folder;   // starting folder
    QString fileName; // proposed name
    QString filter;   // Qt filter text, e.g. "Arquivos PDF (*.pdf)"
};

// The button that Enter presses: the message's default, else OK, else Yes, else the first (the rule
// the suite's users know from its message dialogs). A message without buttons has OK.
Button defaultButtonOf(const Message &message);
// The button that Escape and the window's close button press: Cancel, else No, else OK, else a lone
// button; Button::None when nothing may dismiss the box. A question asking Yes or No is answered No,
// as a user who presses Escape means not to go on.
Button escapeButtonOf(const Message &message);

// Every user interaction goes through one service so that a test can answer it and read back what
// was shown. The Qt implementation shows real dialogs; tests install a scripted fake.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows the message and answers the button pressed (Button::None when closed otherwise).
    virtual Button show(const Message &message) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt,
                                             const QString &value, bool secret = false) = 0;
    virtual std::optional<QString> openFileName(const FileRequest &request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest &request) = 0;
    virtual std::optional<QString> folderName(const QString &caption, const QString &folder) = 0;
    // Opens a file or an http(s) address with the desktop's default handler; false when none took it.
    virtual bool openWithDesktop(const QString &pathOrUrl) = 0;
    // The font and colour pickers, starting on the given value; nullopt when the user cancels.
    virtual std::optional<QFont> fontChoice(const QFont &initial) = 0;
    virtual std::optional<QColor> colorChoice(const QColor &initial) = 0;
};

// A message box with a caption and an icon, dismissed with OK.
void showMessageBox(const QString &caption, const QString &text, Icon icon);
// A plain message: no caption, no icon, OK.
void showPlainMessage(const QString &text);

// The service in force: the Qt one unless a test installed another. Never null.
DialogService &dialogs();
// Installs a service (not owned); nullptr goes back to the Qt one.
void setDialogs(DialogService *service);

} // namespace vesko::ui
