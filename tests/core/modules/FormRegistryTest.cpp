#include "core/modules/FormRegistry.h"

#include "support/FakeDialogService.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace vesko;

TEST(FormRegistry, ResultFormsAnswerWhatWasChosenAndUnregisteredOnesSaySo) {
    test::FakeDialogService fake;
    forms::unregisterAllForms();
    const forms::FormResult none = forms::openResultForm(QStringLiteral("TFrmEntidade"));
    EXPECT_EQ(none.modalResult, 0);
    EXPECT_EQ(none.tag, 0);
    EXPECT_TRUE(none.values.isEmpty());
    ASSERT_EQ(fake.texts().size(), 1);
    EXPECT_TRUE(fake.texts().front().contains(QStringLiteral("não está disponível")));

    forms::registerResultForm(QStringLiteral("TFrmEntidade"), [](const QVariantMap &) {
        return forms::FormResult{1, 2, {{QStringLiteral("EMPRESA"), 3}}};
    });
    EXPECT_TRUE(forms::isRegistered(QStringLiteral("TFrmEntidade")));
    const forms::FormResult r = forms::openResultForm(QStringLiteral("TFrmEntidade"));
    EXPECT_EQ(r.tag, 2);
    EXPECT_EQ(r.values.value(QStringLiteral("EMPRESA")).toInt(), 3);
    EXPECT_EQ(fake.texts().size(), 1);
    forms::unregisterAllForms();
    EXPECT_FALSE(forms::isRegistered(QStringLiteral("TFrmEntidade")));
}

TEST(FormRegistry, ChildFormsAreCreatedWithTheirFieldsAndNeverWithAMessage) {
    test::FakeDialogService fake;
    forms::unregisterAllForms();
    EXPECT_EQ(forms::createChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025")), nullptr);
    EXPECT_TRUE(fake.shown.isEmpty());

    forms::registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"), [](const QVariantMap &f) {
        return new QLabel(f.value(QStringLiteral("texto")).toString());
    });
    EXPECT_TRUE(forms::isChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025")));
    EXPECT_FALSE(forms::isChildForm(QStringLiteral("TFrmAnexo_I")));
    std::unique_ptr<QWidget> w(
        forms::createChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"), {{"texto", "x"}}));
    ASSERT_TRUE(w);
    EXPECT_EQ(static_cast<QLabel *>(w.get())->text(), QStringLiteral("x"));
    forms::unregisterAllForms();
}

TEST(FormRegistry, FieldsAreFoundWhateverTheirCapitalisation) {
    const QVariantMap f{{QStringLiteral("dtIni"), QDate(2024, 1, 2)},
                        {QStringLiteral("Ving"), QStringLiteral("1")},
                        {QStringLiteral("ving"), QStringLiteral("2")}};
    EXPECT_EQ(forms::fieldValue(f, QStringLiteral("DtIni")).toDate(), QDate(2024, 1, 2));
    EXPECT_EQ(forms::fieldValue(f, QStringLiteral("ving")).toString(),
              QStringLiteral("2")); // exact name first
    EXPECT_FALSE(forms::fieldValue(f, QStringLiteral("vinc")).isValid());
}
