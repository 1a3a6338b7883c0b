/*
 * Builds a small fixed-size window without a title bar, with a coloured band above two centred
 * labels, and centres it each time onShow runs. It has no button and starts no work itself, so
 * closing it is up to the caller.
 */
#include "shell/main/Tfrmaguarde.h"

#include <QLabel>
#include <QVBoxLayout>

Tfrmaguarde *frmaguarde = nullptr;

Tfrmaguarde::Tfrmaguarde(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmaguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The size is fixed, so a longer text put in Label1 does not widen the window.
    setFixedSize(216, 60);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnlFaixa"));
    band->setFixedHeight(8);
    QPalette teal = band->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    band->setPalette(teal);
    // A plain QWidget does not paint its palette's background by itself; without this the band
    // would not show its colour.
    band->setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Calculando Relatório"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(QStringLiteral("Aguarde..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(band);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
}

// Clears the global only when it points to this instance, so freeing another one leaves it valid.
Tfrmaguarde::~Tfrmaguarde() {
    if (frmaguarde == this)
        frmaguarde = nullptr;
}

void Tfrmaguarde::onShow() {
    centreOnScreen();
}
