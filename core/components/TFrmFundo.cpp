/*
 * Dims the primary screen with a dark, translucent, frameless window and, after a short delay,
 * runs X modally over it. Levels 1 to 3 start the timer when shown, deeper ones when first
 * activated; m_started keeps it from starting twice. The timer leads to showX, which takes over
 * the tag and result and closes the backdrop, so X has to be set before the timer fires.
 */
#include "core/components/TFrmFundo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

QPointer<TFrmFundo> FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5;

// A level outside 1 to 5 falls back to the first pointer, whereas CriaFrmFundo returns null for
// it.
QPointer<TFrmFundo> &FrmFundoDoNivel(int level) {
    switch (level) {
    case 2:
        return FrmFundo2;
    case 3:
        return FrmFundo3;
    case 4:
        return FrmFundo4;
    case 5:
        return FrmFundo5;
    default:
        return FrmFundo;
    }
}

TFrmFundo *CriaFrmFundo(int level) {
    switch (level) {
    case 1:
        return new TFrmFundo;
    case 2:
        return new TFrmFundo2;
    case 3:
        return new TFrmFundo3;
    case 4:
        return new TFrmFundo4;
    case 5:
        return new TFrmFundo5;
    default:
        return nullptr;
    }
}

TFrmFundo::TFrmFundo(QWidget *owner) : TFrmFundo(1, owner) {}

TFrmFundo::TFrmFundo(int level, QWidget *owner) : TForm(owner), m_level(level) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(level == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(level));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53)); // colour value 5460819
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(200.0 / 255.0);
    coverWorkArea();
    // The deeper levels wait less: by then the user has already watched the screen dim once.
    m_timer.setSingleShot(true);
    m_timer.setInterval(level <= 3 ? 100 : 50);
    connect(&m_timer, &QTimer::timeout, this, &TFrmFundo::showX);
}

TFrmFundo::~TFrmFundo() = default;

void TFrmFundo::coverWorkArea() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Falls back to the whole screen when the platform reports no work area.
    QRect area = screen->availableGeometry();
    if (area.isEmpty())
        area = screen->geometry();
    setGeometry(area);
}

void TFrmFundo::onShow() {
    if (m_level <= 3 && !m_started) {
        m_started = true;
        m_timer.start();
    }
}

// The base class handles the event first, so the activation is processed before the timer starts.
bool TFrmFundo::event(QEvent *event) {
    const bool handled = TForm::event(event);
    if (event->type() == QEvent::WindowActivate && m_level > 3 && !m_started) {
        m_started = true;
        m_timer.start();
    }
    return handled;
}

// Accepting the key without calling the base class stops it here.
void TFrmFundo::keyPressEvent(QKeyEvent *event) {
    if (m_level == 1 && event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

// spontaneous() is true for closes coming from the window system; close() called by the program
// still works.
void TFrmFundo::closeEvent(QCloseEvent *event) {
    // The outermost backdrop ignores Alt+F4 and the window manager's close: only X ends it.
    if (m_level == 1 && event->spontaneous()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

// The exception is stored because it must not pass through Qt's event loop, which called this
// slot. The backdrop still closes, with result 0, as it does when X is null.
void TFrmFundo::showX() {
    m_timer.stop();
    int result = 0;
    try {
        if (X) {
            X->exec();
            if (const auto *form = qobject_cast<const TForm *>(X))
                setTag(form->tag());
            result = X->result();
        }
    } catch (...) {
        // Closing is all the backdrop does; the error goes on to whoever asked for the form.
        m_error = std::current_exception();
        result = 0;
    }
    done(result);
}
