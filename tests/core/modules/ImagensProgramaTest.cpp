#include "core/modules/ImagensPrograma.h"
#include "core/modules/Startup.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace vesko;

TEST(ImagensPrograma, StartUpCreatesTheThreeListsOwnedByTheApplication) {
    startup::unregisterAllModules();
    RegistraImagensPrograma();
    EXPECT_EQ(startup::createModules({}), (QStringList{"TdmImagens", "TDMImg", "TDmIcones"}));
    for (TListaImagens *lista : std::initializer_list<TListaImagens *>{dmImagens, DMImg, DmIcones}) {
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->parent(), qApp);
        EXPECT_GT(lista->Count(), 0);
        EXPECT_FALSE(lista->Imagens().front().isNull());
    }

    // A second start-up in the same process replaces the lists instead of leaving the first ones
    // behind; freeing one clears its global, so nothing points at a freed list.
    startup::createModules({});
    EXPECT_NE(dmImagens, nullptr);
    EXPECT_EQ(qApp->findChildren<QObject *>(QStringLiteral("dmImagens"), Qt::FindDirectChildrenOnly).size(), 1);
    delete DMImg;
    EXPECT_EQ(DMImg, nullptr);
    startup::unregisterAllModules();
}
