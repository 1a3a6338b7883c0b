/*
 * Puts a question between a window and its closing while something in it is unsaved. An event
 * filter on the window catches the close event, asks through the dialog service, then lets the
 * event pass or swallows it. leaveUnsaved only asks and answers; acting on it is left to the
 * caller.
 */
#include "platform/ui/AskOnClose.h"

#include "platform/ui/DialogService.h"

#include <QEvent>
#include <QWidget>

namespace vesko::ui {

namespace {

class PerguntaAoFechar final : public QObject {
public:
    PerguntaAoFechar(QWidget &window, std::function<bool()> pending, std::function<bool()> save)
        : QObject(&window), m_window(window), m_pending(std::move(pending)), m_save(std::move(save)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // While the box or the save runs, m_asking lets a nested Close through without a second
        // question. m_pending comes last, so it is called only for a Close of the visible window.
        if (watched != &m_window || event->type() != QEvent::Close || m_asking || !m_window.isVisible() ||
            !m_pending())
            return false;
        m_asking = true;
        Message m;
        m.kind = MessageKind::MessageBox;
        m.caption = m_window.windowTitle();
        m.text = QStringLiteral("Os dados foram alterados. Deseja salvar as alterações?");
        m.icon = Icon::Question;
        m.buttons = {Button::Yes, Button::No, Button::Cancel};
        m.defaultButton = Button::Yes;
        const Button b = dialogs().show(m);
        // m_save runs only after Yes; if it answers false, closes is false and the window stays,
        // as with Cancel.
        const bool closes = b == Button::No || (b == Button::Yes && m_save());
        m_asking = false;
        if (closes)
            return false;
        // Returning true alone would leave the close event accepted, and the window would still
        // close.
        event->ignore();
        return true;
    }

private:
    QWidget &m_window;
    std::function<bool()> m_pending;
    std::function<bool()> m_save;
    bool m_asking = false;
};

} // namespace

bool leaveUnsaved(QWidget &window) {
    Message m;
    m.kind = MessageKind::MessageBox;
    m.caption = window.windowTitle();
    m.text = QStringLiteral("As alterações não foram gravadas. Deseja sair assim mesmo, descartando-as?");
    m.icon = Icon::Question;
    m.buttons = {Button::Yes, Button::No};
    m.defaultButton = Button::No;
    return dialogs().show(m) != Button::No;
}

void askToSaveOnClose(QWidget &window, std::function<bool()> pending, std::function<bool()> save) {
    // The window is the filter's parent and deletes it.
    new PerguntaAoFechar(window, std::move(pending), std::move(save));
}

} // namespace vesko::ui
