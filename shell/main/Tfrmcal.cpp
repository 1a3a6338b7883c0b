/*
 * Builds a borderless window of fixed size with two centred labels inside a box frame, and centres
 * it on the screen when it is shown. It does no calculation and has no way for the user to close
 * it on screen.
 */
#include "shell/main/Tfrmcal.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

Tfrmcal::Tfrmcal(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmcal"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(200, 64);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    Label1 = new QLabel(QStringLiteral("Aguarde..."), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(QStringLiteral("Calculando"), frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(Label1);
    inner->addWidget(Label2);
    auto *layout = new QVBoxLayout(this);
    // With no margins the frame fills the whole window, so its box line serves as the border that
    // the frameless window lacks.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void Tfrmcal::onShow() {
    centreOnScreen();
}
