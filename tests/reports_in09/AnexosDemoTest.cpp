#include "core/modules/InstalacaoDemo.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "support/FakeDialogService.h"

#include <QFile>

using namespace vesko;

namespace {

// The demonstration databases of 2025, as ./run.sh builds them, under a test installation.
class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<test::InstalacaoDemo>();
        ASSERT_TRUE(demo->erros.isEmpty()) << demo->erros.join('\n').toStdString();
        RegistraRelatoriosIN09();
    }
    void TearDown() override { demo.reset(); }

    std::unique_ptr<test::InstalacaoDemo> demo;
    test::FakeDialogService dialogs;
    in09test::FakePreview preview;
};

TEST_F(Demo, RevenueAnnexesOfMarchPrintRealLines) {
    const QString marco = QStringLiteral("03 - Março");
    in09test::abreDoHub(2, marco, in09test::imprime);
    const QStringList niveisIII = preview.textos(QStringLiteral("dbNIVEL"));
    for (const char *classe : {"11", "12", "13", "14", "15", "16", "17", "19", "21", "22", "23", "24"})
        EXPECT_TRUE(niveisIII.contains(QString::fromLatin1(classe))) << classe;
    EXPECT_FALSE(niveisIII.contains(QString()));
    QStringList ordenados = niveisIII;
    ordenados.sort();
    EXPECT_EQ(niveisIII, ordenados);

    in09test::abreDoHub(3, marco, in09test::imprime);
    const QStringList niveisIV = preview.textos(QStringLiteral("dbNIVEL"));
    EXPECT_FALSE(niveisIV.isEmpty());
    for (const QString &n : niveisIV)
        EXPECT_TRUE(n == QStringLiteral("1") || (n.left(2) >= QStringLiteral("11") && n.left(2) <= QStringLiteral("16")))
            << n.toStdString();
    EXPECT_TRUE(preview.textos(QStringLiteral("ppVariable1")).isEmpty());
    for (const char *f : {"VESKO_ANX03_03.PDF", "VESKO_ANX04_03.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;
}

TEST_F(Demo, AgreementAndSaleAnnexesOfMarchPrintTheirReceipts) {
    const QString marco = QStringLiteral("03 - Março");
    in09test::abreDoHub(4, marco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbACUMULADO")), (QStringList{"120.000,00", "70.000,00", "105.000,00"}));
    in09test::abreDoHub(5, marco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbVAREC")), QStringList{QStringLiteral("22.500,00")});
    in09test::abreDoHub(6, marco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable2")), QStringList{QStringLiteral("( Mes(es) )")});
    for (const char *f : {"VESKO_ANX05_03.PDF", "VESKO_ANX06_03.PDF", "VESKO_ANX07_03.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;
}

} // namespace
