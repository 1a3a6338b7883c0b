/*
 * Shows a frameless wait window of fixed size and keeps an application-wide wait cursor while it
 * is visible. onShow sets the cursor and decides whether the progress bar appears; hiding or
 * destroying the window gives the cursor back. The tag and the bar's parts are read at showing, so
 * the caller must set them first.
 */
#include "shell/main/TfrmAguardeVista.h"

#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TfrmAguardeVista *frmAguardeVista = nullptr;

namespace {

// The suite's "money green".
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(400, 100);
    QPalette p = palette();
    p.setColor(QPalette::Window, kMoneyGreen);
    setPalette(p);
    setAutoFillBackground(true);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    Label1 = new QLabel(QStringLiteral("Aguarde..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label1->setFont(bold);
    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setTextFormat(Qt::PlainText);
    Lmens1->setWordWrap(true);
    Progress = new vesko::ui::ProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setVisible(false);

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Lmens1, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Img);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(top, 1);
    layout->addWidget(Progress);
}

TfrmAguardeVista::~TfrmAguardeVista() {
    // When a visible window is deleted, this class's hideEvent is no longer reachable from the
    // base destructor, so the cursor is given back here.
    restoreCursor();
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

// Tag 99 is the callers' way of asking for the bar when they have more than one step to show.
void TfrmAguardeVista::onShow() {
    centreOnScreen();
    // Override cursors form a stack; the flag keeps repeated showings from pushing more than the
    // one that restoreCursor pops.
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    if (tag() == 99) {
        // With tag 99, a bar of 1 part stays hidden and one of 5 parts is shown.
        Progress->setVisible(Progress->totalParts() > 1);
        Label1->setText(QStringLiteral("Aguarde..."));
    } else {
        Progress->setVisible(false);
    }
}

void TfrmAguardeVista::hideEvent(QHideEvent *event) {
    TForm::hideEvent(event);
    restoreCursor();
}

void TfrmAguardeVista::restoreCursor() {
    // Both hideEvent and the destructor come here; without the flag the second call would pop a
    // cursor set by other code.
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent *event) {
    // The key is swallowed without calling the base class, so TForm's own key handling does not
    // run during the wait.
    event->accept();
}
