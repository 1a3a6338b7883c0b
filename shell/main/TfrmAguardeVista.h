#pragma once

#include "platform/ui/TForm.h"

class QLabel;

namespace vesko::ui {
class ProgressBar;
}

// The wait window shown, without modality, during long work: a caption, the message label Lmens1
// and the progress bar Progress at the bottom, hidden until the caller needs it. While it shows, the
// application's cursor is the wait cursor. The caller creates it into frmAguardeVista and closes or
// frees it when done; destruction clears that variable. It sends no page view.
class TfrmAguardeVista : public TForm {
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *Img = nullptr;
    QLabel *Label1 = nullptr; // "Aguarde..."
    QLabel *Lmens1 = nullptr;
    vesko::ui::ProgressBar *Progress = nullptr;

protected:
    void onShow() override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restoreCursor();

    bool m_cursorSet = false;
};

// The one open wait window, or nullptr.
extern TfrmAguardeVista *frmAguardeVista;
