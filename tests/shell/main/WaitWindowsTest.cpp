/*
 * Drives the two wait windows and the countdown message box without waiting for real time: ticks
 * are called by hand and clicks are queued before exec(). The windows are reached through global
 * pointers, which must be null again once the window is deleted. Page views and the application's
 * override cursor are global too, so the tests check what each wait window does to them.
 */
#include "shell/main/TfMessageBox.h"
#include "shell/main/TfrmAguardeVista.h"
#include "shell/main/Tfrmaguarde.h"

#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records page views for its own lifetime. The hook captures this, so the destructor must remove
// it, and the object has to exist before the window under test is shown.
class PageViews {
public:
    PageViews() {
        TForm::setPageViewHook([this](const QString &name) { sent << name; });
    }
    ~PageViews() { TForm::setPageViewHook({}); }
    QStringList sent;
};

// overrideCursor() is null when no override is set, hence the first test before shape() is read.
bool waitCursor() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

TEST(TfrmAguardeVista, ShowsTheWaitCursorWhileVisibleAndItsBarOnlyWhenAsked) {
    PageViews views;
    frmAguardeVista = new TfrmAguardeVista;
    TfrmAguardeVista *w = frmAguardeVista;
    EXPECT_EQ(w->size(), QSize(400, 100));
    EXPECT_EQ(w->Lmens1->text(), QStringLiteral("..."));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);

    struct Case {
        int tag, total;
        bool barShows;
    } cases[] = {{99, 5, true}, {99, 1, false}, {99, 0, false}, {0, 5, false}};
    for (const Case &c : cases) {
        w->setTag(c.tag);
        w->Progress->setTotalParts(c.total);
        w->Progress->setVisible(true); // a previous caller left it showing
        w->show();
        EXPECT_EQ(w->Progress->isVisible(), c.barShows) << c.tag << "/" << c.total;
        EXPECT_TRUE(waitCursor());
        // Override cursors form a stack, so each show() must be matched by one removal; a leftover
        // entry would keep waitCursor() true here.
        w->hide();
        EXPECT_FALSE(waitCursor());
    }

    // Text set before show() is lost, because showing resets the label; a caller's own text has to
    // be set afterwards.
    w->Label1->setText(QStringLiteral("Salvando"));
    w->setTag(99);
    w->show();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Aguarde..."));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &escape);
    EXPECT_TRUE(w->isVisible()); // keys are ignored

    delete w; // freed while showing: the cursor comes back and the variable is cleared
    EXPECT_FALSE(waitCursor());
    EXPECT_EQ(frmAguardeVista, nullptr);
    // This window was shown several times yet reports no page view, unlike Tfrmaguarde below.
    EXPECT_TRUE(views.sent.isEmpty());
}

TEST(Tfrmaguarde, IsTheSmallReportWaitWindow) {
    PageViews views;
    frmaguarde = new Tfrmaguarde;
    EXPECT_EQ(frmaguarde->size(), QSize(216, 60));
    EXPECT_EQ(frmaguarde->windowTitle(), QStringLiteral("Aguarde..."));
    EXPECT_EQ(frmaguarde->Label1->text(), QStringLiteral("Calculando Relatório"));
    EXPECT_EQ(frmaguarde->Label2->text(), QStringLiteral("Aguarde..."));
    frmaguarde->show();
    // repaint() draws at once instead of queueing a paint event, so no event loop is needed.
    frmaguarde->repaint();
    delete frmaguarde;
    EXPECT_EQ(frmaguarde, nullptr);
    EXPECT_EQ(views.sent, QStringList(QStringLiteral("Tfrmaguarde")));
}

TEST(TfMessageBox, CountsDownOnTheSimButtonAndThenLetsTheUserAnswer) {
    TfMessageBox *box = TfMessageBox::create();
    EXPECT_EQ(fMessageBox, box);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Atenção"));
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box->btnSim->isEnabled());
    EXPECT_FALSE(box->btnNao->isEnabled());

    box->Texto_B = QStringLiteral("Confirmar");
    box->MessageTempo = 3;
    box->TotalTempo = 3;
    box->show();
    EXPECT_TRUE(box->Timer1->isActive());
    // Called directly, with no event loop running in between, so Timer1 cannot add ticks of its
    // own. MessageTempo goes 3, 2, 1, 0, and the third call drops the number, stops the timer and
    // enables both buttons.
    box->Timer1Timer();
    EXPECT_EQ(box->btnSim->text(), QStringLiteral("Confirmar (2)"));
    EXPECT_FALSE(box->btnSim->isEnabled());
    box->Timer1Timer();
    EXPECT_EQ(box->btnSim->text(), QStringLiteral("Confirmar (1)"));
    box->Timer1Timer();
    EXPECT_EQ(box->btnSim->text(), QStringLiteral("Confirmar"));
    EXPECT_FALSE(box->Timer1->isActive());
    EXPECT_TRUE(box->btnSim->isEnabled());
    EXPECT_TRUE(box->btnNao->isEnabled());
    EXPECT_EQ(box->CacheTempo, 3);
    EXPECT_EQ(box->MessageTempo, 0);
    box->hide();

    // click() does nothing on a disabled button, so exec() returning shows that the buttons are
    // usable when the box is shown again after its countdown.
    QTimer::singleShot(0, box, [box] { box->btnSim->click(); });
    EXPECT_EQ(box->exec(), TForm::mrOk);
    QTimer::singleShot(0, box, [box] { box->btnNao->click(); });
    EXPECT_EQ(box->exec(), TForm::mrCancel);

    box->setPicture(vesko::ui::Icon::Warning);
    // The box is closed by now, so isVisible() would be false for all three images; isHidden()
    // reads the state of the image itself.
    EXPECT_FALSE(box->imgAviso->isHidden());
    EXPECT_TRUE(box->imgErro->isHidden());
    EXPECT_TRUE(box->imgInformacao->isHidden());
    delete box;
    EXPECT_EQ(fMessageBox, nullptr);
}

// The buttons start disabled, so show() has to enable them itself when no tick will come to do it.
// With Texto_B unset the caption is the plain "Sim".
TEST(TfMessageBox, WithoutACountdownTheButtonsAreReadyAtOnce) {
    TfMessageBox box;
    box.show(); // TotalTempo 0: nothing to count
    EXPECT_FALSE(box.Timer1->isActive());
    EXPECT_TRUE(box.btnSim->isEnabled());
    EXPECT_EQ(box.btnSim->text(), QStringLiteral("Sim"));
}
