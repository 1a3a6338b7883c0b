/*
 * Exercises the registry that maps form names to the functions that create or run them: result
 * forms, child forms and plain forms. The registry is shared by the whole process, so the tests
 * that register forms empty it before and after. A fake dialog service records the messages, which
 * shows when a missing form is reported and when it is passed over silently. The last test
 * measures the process's memory around the closing of a form.
 */
#include "core/modules/FormRegistry.h"

#include "support/FakeDialogService.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace vesko;

TEST(FormRegistry, ResultFormsAnswerWhatWasChosenAndUnregisteredOnesSaySo) {
    test::FakeDialogService fake;
    forms::unregisterAllForms();
    const forms::FormResult none = forms::openResultForm(QStringLiteral("TFrmEntidade"));
    EXPECT_EQ(none.modalResult, 0);
    EXPECT_EQ(none.tag, 0);
    EXPECT_TRUE(none.values.isEmpty());
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(fake.texts().size(), 1);
    EXPECT_TRUE(fake.texts().front().contains(QStringLiteral("não está disponível")));

    forms::registerResultForm(QStringLiteral("TFrmEntidade"), [](const QVariantMap &) {
        return forms::FormResult{1, 2, {{QStringLiteral("EMPRESA"), 3}}};
    });
    EXPECT_TRUE(forms::isRegistered(QStringLiteral("TFrmEntidade")));
    const forms::FormResult r = forms::openResultForm(QStringLiteral("TFrmEntidade"));
    EXPECT_EQ(r.tag, 2);
    EXPECT_EQ(r.values.value(QStringLiteral("EMPRESA")).toInt(), 3);
    // Still the one message from the unregistered attempt: opening a registered form adds none.
    EXPECT_EQ(fake.texts().size(), 1);
    forms::unregisterAllForms();
    EXPECT_FALSE(forms::isRegistered(QStringLiteral("TFrmEntidade")));
}

TEST(FormRegistry, ChildFormsAreCreatedWithTheirFieldsAndNeverWithAMessage) {
    test::FakeDialogService fake;
    forms::unregisterAllForms();
    // Unlike openResultForm, a missing child form is answered with a null pointer alone, so the
    // caller has to check it.
    EXPECT_EQ(forms::createChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025")), nullptr);
    EXPECT_TRUE(fake.shown.isEmpty());

    forms::registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"), [](const QVariantMap &f) {
        return new QLabel(f.value(QStringLiteral("texto")).toString());
    });
    EXPECT_TRUE(forms::isChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025")));
    EXPECT_FALSE(forms::isChildForm(QStringLiteral("TFrmAnexo_I")));
    // The creator returns a widget without a parent, so the caller owns it; the unique_ptr frees
    // it.
    std::unique_ptr<QWidget> w(
        forms::createChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"), {{"texto", "x"}}));
    ASSERT_TRUE(w);
    EXPECT_EQ(static_cast<QLabel *>(w.get())->text(), QStringLiteral("x"));
    forms::unregisterAllForms();
}

TEST(FormRegistry, FieldsAreFoundWhateverTheirCapitalisation) {
    // "Ving" sorts before "ving" in the map, so a search that only ignored case would meet "1"
    // first. Expecting "2" proves that the exact name is tried before the loose match.
    const QVariantMap f{{QStringLiteral("dtIni"), QDate(2024, 1, 2)},
                        {QStringLiteral("Ving"), QStringLiteral("1")},
                        {QStringLiteral("ving"), QStringLiteral("2")}};
    EXPECT_EQ(forms::fieldValue(f, QStringLiteral("DtIni")).toDate(), QDate(2024, 1, 2));
    EXPECT_EQ(forms::fieldValue(f, QStringLiteral("ving")).toString(),
              QStringLiteral("2")); // exact name first
    EXPECT_FALSE(forms::fieldValue(f, QStringLiteral("vinc")).isValid());
}

namespace {

// The process's resident memory, in bytes.
qint64 residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(1).toLongLong() * 4096;
}

} // namespace

// A report's form reads many thousands of rows into small blocks and frees them when it closes,
// while a few blocks of the program's own, taken meanwhile, stay among them. The C library keeps the
// freed pages for later unless told otherwise; closing the form gives them back.
TEST(FormRegistry, WhatAFormFreedAmongBlocksThatStayGoesBackToTheSystemWhenItCloses) {
    constexpr size_t kBloco = 1024;
    constexpr int kBlocos = 64 * 1024; // 64 MB in all
    constexpr qint64 kMb = 1024 * 1024;
    forms::unregisterAllForms();
    // Declared outside the form's function so that its blocks survive the closing.
    std::vector<std::unique_ptr<char[]>> ficam;
    qint64 comOFormulario = 0;
    forms::registerForm(QStringLiteral("TFrmRelatorio"), [&](const QVariantMap &) {
        std::vector<std::unique_ptr<char[]>> linhas;
        // One block in 64 goes to ficam: 65536 / 64 = 1024 blocks, or 1 MB, stay scattered among
        // the 63 MB that are freed.
        for (int i = 0; i < kBlocos; ++i) {
            auto b = std::make_unique<char[]>(kBloco);
            // Writing to the block makes its pages resident; untouched memory might not show up in
            // the measurement.
            std::memset(b.get(), 1, kBloco);
            (i % 64 == 63 ? ficam : linhas).push_back(std::move(b));
        }
        linhas.clear();
        comOFormulario = residente(); // freed, still held by the process
        return 1;
    });
    const qint64 antes = residente();
    ASSERT_GT(antes, 0);
    EXPECT_EQ(forms::openForm(QStringLiteral("TFrmRelatorio")), 1);
    const qint64 depois = residente();
    // The two limits leave room for noise: more than 48 of the 64 MB must still be held just after
    // the rows are freed, and less than 8 MB, against the 1 MB really kept, once openForm has
    // returned.
    EXPECT_GT(comOFormulario - antes, 48 * kMb) << "the freed blocks were given back without being asked";
    EXPECT_LT(depois - antes, 8 * kMb) << "left after the form closed: " << (depois - antes) / kMb << " MB";
    // The registered function holds references to this test's locals, so it must go before they
    // do.
    forms::unregisterAllForms();
}
