/*
 * Runs a confirmation box whose two buttons stay locked until a countdown ends. The caller sets
 * the text, picture and counters on the shared fMessageBox before showing it. Showing starts a
 * one-second timer, each tick moves the counters, and endCountdown stops the timer and unlocks the
 * buttons, whose clicks set mrOk or mrCancel as the modal result. Nothing here resets the
 * counters, so they must be set again before another showing.
 */
#include "shell/main/TfMessageBox.h"

#include "core/modules/Startup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfMessageBox *fMessageBox = nullptr;

TfMessageBox::TfMessageBox(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("fMessageBox"));
    setWindowTitle(QStringLiteral("Atenção"));
    // A tool window without border icons that stays on top: it can only be answered.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    // All four pictures start hidden, and a hidden widget takes no room in the layout, so the one
    // setPicture shows sits directly beside the text.
    auto picture = [this](const QString &name, QStyle::StandardPixmap pixmap) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
        label->setVisible(false);
        return label;
    };
    imgInformacao = picture(QStringLiteral("imgInformacao"), QStyle::SP_MessageBoxInformation);
    imgPergunta = picture(QStringLiteral("imgPergunta"), QStyle::SP_MessageBoxQuestion);
    imgAviso = picture(QStringLiteral("imgAviso"), QStyle::SP_MessageBoxWarning);
    imgErro = picture(QStringLiteral("imgErro"), QStyle::SP_MessageBoxCritical);

    lblTexto = new QLabel(this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    // Plain text keeps a message containing "<" from being read as markup.
    lblTexto->setTextFormat(Qt::PlainText);
    lblTexto->setWordWrap(true);

    btnSim = new QPushButton(QStringLiteral("Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnSim->setEnabled(false);
    connect(btnSim, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnNao = new QPushButton(QStringLiteral("Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnNao->setEnabled(false);
    connect(btnNao, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    setCancelButton(btnNao);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The counters count ticks, so TotalTempo is in seconds only while this stays at 1000 ms.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfMessageBox::Timer1Timer);

    auto *top = new QHBoxLayout;
    for (QLabel *img : {imgInformacao, imgPergunta, imgAviso, imgErro})
        top->addWidget(img, 0, Qt::AlignTop);
    top->addWidget(lblTexto, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnNao);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

TfMessageBox::~TfMessageBox() {
    // Another box may have taken the variable since, and its pointer must survive this one's
    // destruction.
    if (fMessageBox == this)
        fMessageBox = nullptr;
}

// Without an owner the box has no parent to delete it and lives until LiberaMessageBox.
TfMessageBox *TfMessageBox::create(QWidget *owner) {
    fMessageBox = new TfMessageBox(owner);
    return fMessageBox;
}

void TfMessageBox::setPicture(vesko::ui::Icon icon) {
    imgInformacao->setVisible(icon == vesko::ui::Icon::Information);
    imgPergunta->setVisible(icon == vesko::ui::Icon::Question);
    imgAviso->setVisible(icon == vesko::ui::Icon::Warning);
    imgErro->setVisible(icon == vesko::ui::Icon::Error);
}

// "Reaches" is read as "reaches or passes": with TotalTempo left at 0 the countdown stops at its first
// second instead of running, with both buttons disabled, for ever.
void TfMessageBox::Timer1Timer() {
    // With TotalTempo and MessageTempo at 3 and CacheTempo at 0, the ticks show "Sim (2)" and "Sim
    // (1)"; the third writes "Sim (0)", which endCountdown replaces at once with "Sim".
    ++CacheTempo;
    --MessageTempo;
    btnSim->setText(Texto_B + QStringLiteral(" (") + QString::number(MessageTempo) + u')');
    if (CacheTempo >= TotalTempo)
        endCountdown();
}

void TfMessageBox::endCountdown() {
    Timer1->stop();
    btnSim->setText(Texto_B);
    btnSim->setEnabled(true);
    btnNao->setEnabled(true);
}

void TfMessageBox::onShow() {
    centreOnScreen();
    // With both counters at 0 the test fails and the buttons are enabled without waiting for a
    // tick.
    if (CacheTempo < TotalTempo)
        Timer1->start();
    else
        endCountdown();
}

void TfMessageBox::hideEvent(QHideEvent *event) {
    TForm::hideEvent(event);
    // A hidden box must not go on counting; the counters keep their values, so showing it again
    // resumes from there.
    Timer1->stop();
}

void RegistraMessageBox() {
    vesko::startup::registerModule(QStringLiteral("TfMessageBox"), [] { TfMessageBox::create(); });
}

void LiberaMessageBox() {
    // The destructor clears the pointer, so a second call deletes nullptr, which does nothing.
    delete fMessageBox;
}
