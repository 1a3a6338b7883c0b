#include "platform/ui/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records the page views sent while it lives.
class PageViews {
public:
    PageViews() {
        TForm::setPageViewHook([this](const QString &name) { sent << name; });
    }
    ~PageViews() { TForm::setPageViewHook({}); }
    QStringList sent;
};

} // namespace

class TFrmCadastro : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    std::function<void()> whenShown;

protected:
    void onShow() override {
        if (whenShown)
            whenShown();
    }
};

class TFrmFundo : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

class TFrmFundo5 : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

class TFrmPesquisaEmpresa : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

// Differs from an excluded name only in case: the list is compared case-sensitively.
class TfrmFundo : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

namespace sub {
class TFrmFundo2 : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};
} // namespace sub

TEST(TForm, EveryShowingOfAFormSendsOnePageViewNamedAfterItsClass) {
    PageViews views;
    TFrmCadastro form;
    QStringList order;
    form.whenShown = [&] { order << QStringLiteral("onShow, views=%1").arg(views.sent.size()); };
    form.show();
    EXPECT_EQ(views.sent, QStringList(QStringLiteral("TFrmCadastro")));
    form.show(); // already showing: no new visit
    EXPECT_EQ(views.sent.size(), 1);
    form.hide();
    form.show();
    EXPECT_EQ(views.sent, QStringList({QStringLiteral("TFrmCadastro"), QStringLiteral("TFrmCadastro")}));
    // The form's own show handling ran first, each time.
    EXPECT_EQ(order, QStringList({QStringLiteral("onShow, views=0"), QStringLiteral("onShow, views=1")}));
}

TEST(TForm, WaitWindowsBackdropsAndTheEntityLookupSendNone) {
    PageViews views;
    {
        TFrmFundo fundo;
        TFrmFundo5 fundo5;
        TFrmPesquisaEmpresa pesquisa;
        sub::TFrmFundo2 namespaced; // the class name carries no namespace
        for (TForm *f : std::initializer_list<TForm *>{&fundo, &fundo5, &pesquisa, &namespaced}) {
            f->show();
            f->hide();
            f->show();
        }
        EXPECT_EQ(namespaced.formClassName(), QStringLiteral("TFrmFundo2"));
    }
    EXPECT_TRUE(views.sent.isEmpty()) << views.sent.join(u',').toStdString();

    TfrmFundo otherCase;
    otherCase.show();
    EXPECT_EQ(views.sent, QStringList(QStringLiteral("TfrmFundo")));

    for (const QString &name :
         {QStringLiteral("TfrmAguardeVista"), QStringLiteral("TFrmFundo"), QStringLiteral("TFrmFundo2"),
          QStringLiteral("TFrmFundo3"), QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5"),
          QStringLiteral("TFrmPesquisaEmpresa")})
        EXPECT_FALSE(TForm::sendsPageView(name)) << name.toStdString();
    EXPECT_TRUE(TForm::sendsPageView(QStringLiteral("Tfrmaguarde")));
}

TEST(TForm, WithoutAHookShowingSendsNothingAndDoesNotFail) {
    TForm::setPageViewHook({});
    TFrmCadastro form;
    form.show();
    EXPECT_TRUE(form.isVisible());
}

TEST(TForm, TheFirstVinculoEditNameFoundGetsTheFourCharacterLimit) {
    struct Child {
        const char *name;
        bool isEdit;
    };
    struct Case {
        QList<Child> children;
        const char *limited; // the edit expected at 4; nullptr when none
    } cases[] = {
        {{{"EDTVC", true}, {"EDVINCOD", true}}, "EDTVC"},
        {{{"EDVINCOD", true}, {"EDTVC", true}}, "EDTVC"}, // the list's order, not the form's
        {{{"edVinCodigo", true}}, "edVinCodigo"},         // names compared without case
        {{{"EDTVINCODIGO", true}, {"EditVincCod", true}}, "EditVincCod"},
        {{{"EDVINCODIGO", false}, {"EDTVINCODIGO", true}}, nullptr}, // found first, has no length
        {{{"edtVinculo", true}}, nullptr},
    };
    int row = 0;
    for (const Case &c : cases) {
        TFrmCadastro form;
        QList<QLineEdit *> edits;
        for (const Child &child : c.children) {
            if (child.isEdit) {
                auto *e = new QLineEdit(&form);
                e->setObjectName(QString::fromLatin1(child.name));
                edits << e;
            } else {
                (new QLabel(&form))->setObjectName(QString::fromLatin1(child.name));
            }
        }
        form.show();
        for (QLineEdit *e : edits) {
            const bool expected = c.limited && e->objectName() == QLatin1String(c.limited);
            EXPECT_EQ(e->maxLength(), expected ? 4 : 32767)
                << "row " << row << " " << e->objectName().toStdString();
        }
        ++row;
    }
}

TEST(TForm, ModalResultEndsTheModalShowingAndClosingAnswersCancel) {
    TFrmCadastro form;
    QTimer::singleShot(0, &form, [&] { form.setModalResult(TForm::mrOk); });
    EXPECT_EQ(form.exec(), TForm::mrOk);

    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.exec(), TForm::mrCancel);

    form.setTag(3);
    EXPECT_EQ(form.tag(), 3);
}

TEST(TForm, EscapePressesTheCancelButtonOnly) {
    TFrmCadastro form;
    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible()); // no cancel button: Escape does nothing

    auto *sair = new QPushButton(QStringLiteral("Sair"), &form);
    int clicks = 0;
    QObject::connect(sair, &QPushButton::clicked, [&] { ++clicks; });
    form.setCancelButton(sair);
    sair->show();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &again);
    EXPECT_EQ(clicks, 1);
}

#include "TFormTest.moc"
