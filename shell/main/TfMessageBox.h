#pragma once

#include "platform/ui/DialogService.h"
#include "platform/ui/TForm.h"

#include <QString>

class QLabel;
class QPushButton;
class QTimer;

// The countdown confirmation box "Atenção": a text, one of four pictures, "Sim" (mrOk) and "Não"
// (mrCancel). Both buttons stay disabled while the countdown runs: each second CacheTempo goes up,
// MessageTempo down, and "Sim" reads Texto_B followed by the seconds left in parentheses; when
// CacheTempo reaches TotalTempo the countdown stops, "Sim" reads Texto_B and both buttons are enabled.
// The countdown runs while the box shows.
class TfMessageBox : public TForm {
    Q_OBJECT

public:
    explicit TfMessageBox(QWidget *parent = nullptr);
    ~TfMessageBox() override;

    // The start-up sequence creates the box through this: it also sets fMessageBox.
    static TfMessageBox *create(QWidget *owner = nullptr);

    int MessageTempo = 0;
    int CacheTempo = 0;
    int TotalTempo = 0;
    QString Texto_B = QStringLiteral("Sim");

    QLabel *lblTexto = nullptr;
    QLabel *imgInformacao = nullptr;
    QLabel *imgPergunta = nullptr;
    QLabel *imgAviso = nullptr;
    QLabel *imgErro = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    QTimer *Timer1 = nullptr;

    // Shows the picture of the icon and hides the others (Icon::None hides all).
    void setPicture(vesko::ui::Icon icon);
    // One second of the countdown.
    void Timer1Timer();

protected:
    void onShow() override;
    void hideEvent(QHideEvent *event) override;

private:
    void endCountdown();
};

// The box created at start-up, or nullptr once it is destroyed.
extern TfMessageBox *fMessageBox;

// Registers the box's creation at its place in the start-up sequence (after the main window, which
// owns nothing of it: the box belongs to the application and is freed by LiberaMessageBox at the end).
void RegistraMessageBox();
void LiberaMessageBox();
