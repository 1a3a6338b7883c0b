#include "platform/ui/MdiChildren.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vesko::ui;

namespace {

// A generator-like form: its global reference is cleared on destruction and its close handling
// (saving its parameters) is counted.
class TFrmTarefa;
TFrmTarefa *frmTarefa = nullptr;

class TFrmTarefa : public TForm {
public:
    explicit TFrmTarefa(QStringList &log, const QString &name) : m_log(log), m_name(name) {
        setWindowTitle(name);
    }
    ~TFrmTarefa() override {
        m_log << m_name + QStringLiteral(" freed");
        if (frmTarefa == this)
            frmTarefa = nullptr;
    }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override {
        m_log << m_name + QStringLiteral(" closing");
        if (refuseClose)
            event->ignore();
        else
            TForm::closeEvent(event);
    }

private:
    QStringList &m_log;
    QString m_name;
};

void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MdiChildren : public ::testing::Test {
protected:
    void SetUp() override {
        window.setCentralWidget(area = new QMdiArea);
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { frmTarefa = nullptr; }

    QMdiSubWindow *open(const QString &name, ReplaceRule rule = ReplaceRule::EvenHidden) {
        return replaceActiveChild(
            *area,
            [&] {
                log << QStringLiteral("creating ") + name +
                           (frmTarefa ? QStringLiteral(" (old alive)") : QString());
                frmTarefa = new TFrmTarefa(log, name);
                return frmTarefa;
            },
            rule);
    }

    QStringList log; // before the window: forms freed with it still write here
    QMainWindow window;
    QMdiArea *area = nullptr;
};

} // namespace

TEST_F(MdiChildren, ANewChildReplacesThePreviousOneWhichIsFreedFirst) {
    QMdiSubWindow *first = open(QStringLiteral("A"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isMaximized());
    EXPECT_TRUE(frmTarefa->isVisible());
    EXPECT_EQ(activeChild(*area), first);
    EXPECT_EQ(formOf(first), frmTarefa);

    // The navigation bar has the focus, outside the area: the child still counts as active.
    auto *button = new QToolButton(&window);
    button->setFocus();
    QPointer<QMdiSubWindow> guard(first);
    QMdiSubWindow *second = open(QStringLiteral("B"));
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(log, QStringList({QStringLiteral("creating A"), QStringLiteral("A closing"),
                                QStringLiteral("A freed"), QStringLiteral("creating B")}));
    ASSERT_TRUE(frmTarefa);
    EXPECT_EQ(formOf(second), frmTarefa);
    EXPECT_TRUE(window.updatesEnabled());
}

TEST_F(MdiChildren, AHiddenChildIsClosedOnlyWhenTheRuleSaysSo) {
    QMdiSubWindow *child = open(QStringLiteral("A"));
    child->hide();
    QPointer<QMdiSubWindow> guard(child);
    EXPECT_FALSE(closeActiveChild(*area, ReplaceRule::VisibleChild));
    EXPECT_FALSE(guard.isNull());
    EXPECT_TRUE(closeActiveChild(*area, ReplaceRule::EvenHidden));
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(closeActiveChild(*area, ReplaceRule::EvenHidden)); // none left
    EXPECT_EQ(frmTarefa, nullptr);
}

TEST_F(MdiChildren, AFormThatRefusesToCloseIsFreedAnyway) {
    open(QStringLiteral("A"));
    frmTarefa->refuseClose = true;
    open(QStringLiteral("B"));
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("A freed")));
}

TEST_F(MdiChildren, ClosingTheFormOrItsWindowFreesBothAndRunsTheCloseHandlingOnce) {
    QPointer<QMdiSubWindow> child = open(QStringLiteral("A"));
    frmTarefa->close(); // its own "Sair"
    runDeferredDeletes();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(log.count(QStringLiteral("A closing")), 1);
    EXPECT_EQ(frmTarefa, nullptr);

    log.clear();
    child = open(QStringLiteral("B"));
    child->close(); // the child window's close button
    runDeferredDeletes();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(log, QStringList({QStringLiteral("creating B"), QStringLiteral("B closing"),
                                QStringLiteral("B freed")}));
}

TEST_F(MdiChildren, PaintingIsReleasedWhenTheFormCannotBeCreated) {
    open(QStringLiteral("A"));
    EXPECT_THROW(replaceActiveChild(
                     *area, []() -> QWidget * { throw std::runtime_error("creation failed"); },
                     ReplaceRule::EvenHidden),
                 std::runtime_error);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(area->subWindowList().isEmpty()); // the old child was closed before
    EXPECT_EQ(replaceActiveChild(
                  *area, [] { return nullptr; }, ReplaceRule::EvenHidden),
              nullptr);
}

// A form taller than what the main window leaves it keeps its bottom bar in reach: the child window
// scrolls it, and shows the form's caption as it changes.
TEST_F(MdiChildren, AFormTallerThanTheAreaScrollsToItsBottomBar) {
    QMdiSubWindow *child = replaceActiveChild(
        *area,
        [] {
            auto *form = new TForm;
            form->setWindowTitle(QStringLiteral("Gerador"));
            auto *layout = new QVBoxLayout(form);
            auto *corpo = new QWidget(form);
            corpo->setMinimumSize(300, 1500);
            layout->addWidget(corpo);
            auto *sair = new QPushButton(QStringLiteral("Sair"), form);
            sair->setObjectName(QStringLiteral("btnSair"));
            layout->addWidget(sair);
            return form;
        },
        ReplaceRule::EvenHidden);
    ASSERT_TRUE(child);
    QApplication::processEvents();
    QWidget *form = formOf(child);
    ASSERT_TRUE(form);
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Gerador"));
    form->setWindowTitle(QStringLiteral("Gerador 2025"));
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Gerador 2025"));
    EXPECT_LE(child->height(), area->viewport()->height());

    auto *rolagem = qobject_cast<QScrollArea *>(child->widget());
    ASSERT_TRUE(rolagem);
    auto *sair = form->findChild<QPushButton *>(QStringLiteral("btnSair"));
    ASSERT_TRUE(sair);
    EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible());
    rolagem->ensureWidgetVisible(sair);
    const QRect naTela(sair->mapTo(rolagem->viewport(), QPoint(0, 0)), sair->size());
    EXPECT_TRUE(rolagem->viewport()->rect().contains(naTela));

    // Its own "Sair" closes the child window with it.
    QPointer<QMdiSubWindow> guard(child);
    sair->connect(sair, &QPushButton::clicked, form, &QWidget::close);
    sair->click();
    runDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}
