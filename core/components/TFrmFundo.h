#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>
#include <QTimer>

#include <exception>

// The dimmed full-screen backdrop over which a modal form is shown, one class per nesting level
// (TFrmFundo is level 1, TFrmFundo2 to TFrmFundo5 the deeper ones). Shown modally, the backdrop
// waits for its own window to be up, then shows X modally; a non-zero result of X ends the
// backdrop with the same result, a zero result simply closes it. X's tag comes back with it. X stays
// the caller's: the caller reads it back and frees it. Backdrops send no usage-analytics page view.
class TFrmFundo : public TForm {
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget *owner = nullptr);
    ~TFrmFundo() override;

    QDialog *X = nullptr; // the form to show over the backdrop
    int level() const { return m_level; }
    // The error X raised while shown, if any; the backdrop closed itself on it.
    std::exception_ptr takeError() { return std::exchange(m_error, nullptr); }

protected:
    TFrmFundo(int level, QWidget *owner);
    void onShow() override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void coverWorkArea();
    void showX();

    int m_level;
    QTimer m_timer;
    bool m_started = false;
    std::exception_ptr m_error;
};

class TFrmFundo2 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo2(QWidget *owner = nullptr) : TFrmFundo(2, owner) {}
};

class TFrmFundo3 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo3(QWidget *owner = nullptr) : TFrmFundo(3, owner) {}
};

class TFrmFundo4 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo4(QWidget *owner = nullptr) : TFrmFundo(4, owner) {}
};

class TFrmFundo5 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo5(QWidget *owner = nullptr) : TFrmFundo(5, owner) {}
};

// One variable per level (1 to 5): the open backdrop of that level, cleared when it is destroyed.
extern QPointer<TFrmFundo> FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5;
QPointer<TFrmFundo> &FrmFundoDoNivel(int level);
// A new backdrop of the level (1 to 5), not yet assigned to the level's variable.
TFrmFundo *CriaFrmFundo(int level);
