#include "core/modules/InstalacaoTeste.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "support/FakeDialogService.h"

#include <QDirIterator>
#include <QFile>

using namespace vesko;

namespace {

QString scripts(const QString &pasta) {
    QDirIterator it(test::dbScriptsDir() + QStringLiteral("/demo/") + pasta, {QStringLiteral("*.sql")});
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    QString sql;
    for (const QString &f : files) {
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        sql += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

// The demonstration databases of 2025, as ./run.sh builds them, under a test installation.
class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        startup::unregisterAllModules();
        forms::unregisterAllForms();
        contabil = inst.contabil(2025, scripts(QStringLiteral("accounting")) +
                                           QStringLiteral("UPDATE CADCLI SET MEXER = '2025';"));
        pcasp = inst.pcasp(scripts(QStringLiteral("pcasp")));
        RegistraTDM();
        QStringList erros;
        startup::createModules([&erros](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                erros << QString::fromUtf8(x.what());
            }
        });
        startup::unregisterAllModules();
        ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        RegistraRelatoriosIN09();
        AnoExercicio = QStringLiteral("2025");
    }
    void TearDown() override {
        LiberaTDM();
        forms::unregisterAllForms();
        LimpaSelecaoPrincipal();
    }

    test::InstalacaoTeste inst;
    std::unique_ptr<test::TestDatabase> contabil, pcasp;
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

TEST_F(Demo, ExpenseAndFinancialAnnexesOfMarchPrintAndWriteTheirCopies) {
    const QString marco = QStringLiteral("03 - Março");
    // Every monthly annex from VIII to XIX but the information item of XVII; the choices of IX and XIX
    // take the box's default button.
    for (int indice = 7; indice <= 18; ++indice)
        if (indice != 16)
            in09test::abreDoHub(indice, marco, in09test::imprime);
    ASSERT_EQ(preview.documentos.size(), 11u);
    // Real rows of the demonstration: lines of the budget, the investment and the advance of March,
    // the bank account.
    const auto textos = [&](size_t doc, const QString &componente) {
        QStringList out;
        for (const auto &p : preview.documentos.at(doc).pages)
            for (const auto &b : p.boxes)
                if (b.component == componente)
                    out << b.text;
        return out;
    };
    EXPECT_FALSE(textos(0, QStringLiteral("dbOrcamentario")).isEmpty());
    EXPECT_EQ(textos(1, QStringLiteral("dbNEMPG")), QStringList{QStringLiteral("8201")});
    EXPECT_FALSE(textos(2, QStringLiteral("ppVariable3")).isEmpty());
    EXPECT_FALSE(textos(3, QStringLiteral("dbCFPRO")).isEmpty());
    EXPECT_EQ(textos(4, QStringLiteral("ppLabel14")), QStringList{QStringLiteral("926.850,00")});
    EXPECT_EQ(textos(4, QStringLiteral("ppLabel14")), textos(4, QStringLiteral("ppLabel15")));
    EXPECT_FALSE(textos(4, QStringLiteral("dbValor3R")).isEmpty());
    EXPECT_FALSE(textos(5, QStringLiteral("dbBALCO")).isEmpty());
    EXPECT_FALSE(textos(6, QStringLiteral("dbBALCO")).isEmpty());
    EXPECT_FALSE(textos(7, QStringLiteral("dbnempg")).isEmpty());
    EXPECT_EQ(textos(8, QStringLiteral("dbNEMPG")), QStringList{QStringLiteral("8202")});
    EXPECT_FALSE(textos(9, QStringLiteral("dbCONTA")).isEmpty());
    EXPECT_FALSE(textos(10, QStringLiteral("dbCONTA")).isEmpty());
    for (int anexo = 8; anexo <= 19; ++anexo) {
        const QString f = QStringLiteral("VESKO_ANX%1_03.PDF").arg(anexo, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(QFile::exists(in09test::portal(f))) << f.toStdString();
    }
}

} // namespace
