#include "core/components/TFrmFundo.h"
#include "core/errors/TrataErrosServicos.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

namespace {

struct LevelsSeen {
    QStringList classes; // the class of each open level, outermost first
};

LevelsSeen openLevels() {
    LevelsSeen seen;
    for (int level = 1; level <= 5; ++level)
        if (const TFrmFundo *b = FrmFundoDoNivel(level))
            seen.classes << QString::fromLatin1(b->metaObject()->className());
    return seen;
}

// A form that, once shown, asks for the next one over another backdrop and then ends with a result of
// its own; the sixth in the chain finds every level taken.
class NestedForm : public QDialog {
public:
    NestedForm(int depth, QList<int> &results, QList<QStringList> &levels, bool &sixthShown)
        : m_depth(depth), m_results(results), m_levels(levels), m_sixthShown(sixthShown) {}

protected:
    void showEvent(QShowEvent *event) override {
        QDialog::showEvent(event);
        if (m_depth == 6)
            m_sixthShown = true;
        QTimer::singleShot(0, this, [this] {
            m_levels << openLevels().classes;
            NestedForm next(m_depth + 1, m_results, m_levels, m_sixthShown);
            m_results << MostraModalComFundo(&next);
            done(10 + m_depth);
        });
    }

private:
    int m_depth;
    QList<int> &m_results;
    QList<QStringList> &m_levels;
    bool &m_sixthShown;
};

// Ends with the given result as soon as it is up (0: hidden without one), noting the open levels.
class AnswerWhenShown : public TForm {
public:
    explicit AnswerWhenShown(int result) : m_result(result) {}
    QStringList levelsWhenShown;

protected:
    void onShow() override {
        QTimer::singleShot(0, this, [this] {
            levelsWhenShown = openLevels().classes;
            if (m_result == 0)
                QDialog::done(0);
            else
                done(m_result);
        });
    }

private:
    int m_result;
};

class ThrowingForm : public QDialog {
public:
    int exec() override { throw std::runtime_error("falhou ao mostrar"); }
};

TEST(MostraModalComFundo, NestsFiveLevelsAndASixthShowsNothing) {
    QList<int> results;
    QList<QStringList> levels;
    bool sixthShown = false;
    NestedForm first(1, results, levels, sixthShown);
    EXPECT_EQ(MostraModalComFundo(&first), 11);
    // Innermost first: the sixth request answered 0, each form's own result went up one level.
    EXPECT_EQ(results, (QList<int>{0, 15, 14, 13, 12}));
    EXPECT_FALSE(sixthShown);
    ASSERT_EQ(levels.size(), 5);
    EXPECT_EQ(levels[0], QStringList{QStringLiteral("TFrmFundo")});
    EXPECT_EQ(levels[4], (QStringList{QStringLiteral("TFrmFundo"), QStringLiteral("TFrmFundo2"),
                                      QStringLiteral("TFrmFundo3"), QStringLiteral("TFrmFundo4"),
                                      QStringLiteral("TFrmFundo5")}));
    EXPECT_TRUE(openLevels().classes.isEmpty());
}

TEST(MostraModalComFundo, AllLevelsOpenAnswersZeroWithoutShowing) {
    std::vector<std::unique_ptr<TFrmFundo>> open;
    for (int level = 1; level <= 5; ++level) {
        open.emplace_back(CriaFrmFundo(level));
        FrmFundoDoNivel(level) = open.back().get();
    }
    QDialog form;
    EXPECT_EQ(MostraModalComFundo(&form), 0);
    EXPECT_FALSE(form.isVisible());
    open.clear();
    EXPECT_TRUE(openLevels().classes.isEmpty()); // destruction clears each level
}

TEST(MostraModalComFundo, AFreeLevelBelowIsUsedFirst) {
    std::unique_ptr<TFrmFundo> second(CriaFrmFundo(2));
    FrmFundo2 = second.get();
    QStringList pageViews;
    TForm::setPageViewHook([&](const QString &name) { pageViews << name; });
    AnswerWhenShown form(1);
    EXPECT_EQ(MostraModalComFundo(&form), 1);
    TForm::setPageViewHook({});
    EXPECT_EQ(pageViews, QStringList{QStringLiteral("TForm")}); // the form's own, none for its backdrop
    EXPECT_EQ(form.levelsWhenShown, (QStringList{QStringLiteral("TFrmFundo"), QStringLiteral("TFrmFundo2")}));
    EXPECT_FALSE(FrmFundo);
    EXPECT_EQ(FrmFundo2.data(), second.get());
}

// A form closed without a result ends the backdrop with 0 and stays the caller's to read and free.
TEST(MostraModalComFundo, ZeroResultLeavesTheFormToTheCaller) {
    QPointer<AnswerWhenShown> form = new AnswerWhenShown(0);
    EXPECT_EQ(MostraModalComFundo(form), 0);
    ASSERT_TRUE(form);
    delete form;
}

TEST(MostraModalComFundo, AnErrorWhileShowingPropagatesAfterTheLevelIsCleared) {
    ThrowingForm form;
    EXPECT_THROW(MostraModalComFundo(&form), std::runtime_error);
    EXPECT_FALSE(FrmFundo);
}

TEST(TFrmFundo, CoversTheWorkAreaDimmed) {
    std::unique_ptr<TFrmFundo> b(CriaFrmFundo(1));
    EXPECT_EQ(b->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_NEAR(b->windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(b->palette().color(QPalette::Window), QColor(0x53, 0x53, 0x53));
    EXPECT_TRUE(b->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(CriaFrmFundo(6), nullptr);
}

} // namespace
