/*
 * Checks how the helper forms join the program's start and its page-view reporting. Both tests
 * work on global state, the module registry with fMessageBox and the page-view hook on TForm, and
 * clear it again at the end.
 */
#include "core/analytics/RetornaAnalytics.h"
#include "core/modules/Startup.h"
#include "shell/main/TfMessageBox.h"
#include "shell/main/TfrmAguardeVista.h"

#include <gtest/gtest.h>

using namespace vesko;

TEST(StartupForms, TheMessageBoxIsCreatedRightAfterTheMainWindow) {
    startup::unregisterAllModules();
    QStringList ordem;
    // Registered in the order image module, message box, main window, but created as main window,
    // message box, image module.
    startup::registerModule(QStringLiteral("TDMImg"), [&] { ordem << QStringLiteral("TDMImg"); });
    RegistraMessageBox();
    startup::registerModule(QStringLiteral("TFrmPrincipalMA"), [&] {
        ordem << QStringLiteral("TFrmPrincipalMA");
        EXPECT_EQ(fMessageBox, nullptr);
    });
    const QStringList criados = startup::createModules({});
    EXPECT_EQ(criados, (QStringList{"TFrmPrincipalMA", "TfMessageBox", "TDMImg"}));
    ASSERT_NE(fMessageBox, nullptr);
    EXPECT_FALSE(fMessageBox->isVisible());
    LiberaMessageBox();
    EXPECT_EQ(fMessageBox, nullptr);
    startup::unregisterAllModules();
}

TEST(StartupForms, AShownFormSendsOnePageViewAndAnExcludedFormNone) {
    QList<std::pair<QString, QString>> enviados;
    LigaPageViewFormularios([&](const QString &page, const QString &title) {
        enviados.append({page, title});
    });
    {
        TfMessageBox caixa;
        caixa.show();
        TfrmAguardeVista aguarde;
        aguarde.show();
    }
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].first, QStringLiteral("TfMessageBox"));
    EXPECT_EQ(enviados[0].second, QStringLiteral("TfMessageBox"));
    // The hook refers to the local list enviados, so it must be gone before this test returns.
    TForm::setPageViewHook({});
}
