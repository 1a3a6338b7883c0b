#include "support/Caminhos.h"
#include "core/modules/InstalacaoDemo.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/components/TEvCriptografa.h"
#include "core/errors/TrataErrosServicos.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"
#include "support/PdfTools.h"
#include "reports_in09/demonstratives/TDm_DMT4.h"
#include "reports_in09/demonstratives/TfrmEditor.h"

#include <QTextEdit>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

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
    EXPECT_EQ(preview.textos(QStringLiteral("dbACUMULADO")), (QStringList{"120.000,00", "190.000,00", "225.000,00"}));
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
        const auto &d = preview.documentos.at(doc);
        for (int p = 0; p < d.pageCount(); ++p)
            for (const auto &b : d.page(p).boxes)
                if (b.component == componente)
                    out << b.text;
        return out;
    };
    EXPECT_FALSE(textos(0, QStringLiteral("dbOrcamentario")).isEmpty());
    // The summary of investments runs up to the date: March's ambulance and the investments of the
    // annual annexes' demonstration, committed the year before.
    EXPECT_EQ(textos(1, QStringLiteral("dbNEMPG")),
              (QStringList{QStringLiteral("8201"), QStringLiteral("932"), QStringLiteral("933"), QStringLiteral("934")}));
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

// The demonstratives of annex II through the hub's list, for the whole of 2025. By hand: cash
// 15000 - 3200.75 + 1250 = 13049.25; Banco do Brasil 48350.20 with 1200.00 + 845.30 outstanding,
// real 46304.90; Caixa 12780.00 with none; remainders NE 901 (carried 5000, paid 4200 non-processed,
// balance 800) and NE 902 (carried 3600, paid 1800 processed, annulled -400, balance 1400); credits
// 12000.00 supplementary and 8000.00 special.
TEST_F(Demo, DemonstrativesPrintOnTheDemonstrationData) {
    TFrmAnexos hub;
    FrmAnexos = &hub;
    hub.dtIni = QDate(2025, 1, 1);
    hub.DtFim = QDate(2025, 12, 31);
    for (int i : {0, 1, 2, 3, 8, 9}) {
        bool rodou = false;
        vesko::test::quandoModalAbrir<QDialog>([&](QDialog &modal) {
            QDialog *d = &modal;
            rodou = true;
            d->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
            d->reject();
        });
        hub.lst092005Click(i);
        EXPECT_TRUE(rodou) << i;
    }
    FrmAnexos = nullptr;
    auto texto = [](const char *pdf) { return test::pdfText(in09test::portal(QString::fromLatin1(pdf))).simplified(); };
    EXPECT_TRUE(texto("VESKO_ANX01_ANUAL.PDF").contains(QStringLiteral("Declaro, para todos os efeitos legais, que:")));
    EXPECT_TRUE(texto("VESKO_ANX01A_ANUAL.PDF").contains(QStringLiteral("Nos termos do art. 24")));
    EXPECT_TRUE(texto("VESKO_ANX02_ANUAL.PDF")
                    .contains(QStringLiteral("R$13.049,25 (treze mil e quarenta e nove reais e vinte e cinco centavos)")))
        << texto("VESKO_ANX02_ANUAL.PDF").toStdString();
    const QString iii = texto("VESKO_ANX03_ANUAL.PDF");
    for (const char *t : {"Banco: 001 - BANCO DO BRASIL S.A.", "Saldo em 31/12/2025 48.350,20",
                          "Valor dos cheques não descontados : 2.045,30", "Saldo real em 31/12/2025 46.304,90",
                          "Banco: 104 - CAIXA ECONÔMICA FEDERAL", "Valor dos cheques não descontados : 0,00",
                          "1 001 850101 1.200,00", "2 001 850102 845,30", "SOMA 2.045,30"})
        EXPECT_TRUE(iii.contains(QString::fromUtf8(t))) << t << "\n" << iii.toStdString();
    const QString viii = texto("VESKO_ANX08_ANUAL.PDF");
    EXPECT_TRUE(viii.contains(QStringLiteral("901 2023"))) << viii.toStdString();
    EXPECT_TRUE(viii.contains(QStringLiteral("5.000,00 0,00 0,00 0,00 4.200,00 0,00 800,00")));
    EXPECT_TRUE(viii.contains(QStringLiteral("3.600,00 0,00 0,00 1.800,00 0,00 -400,00 1.400,00")));
    const QString ix = texto("VESKO_ANX09_ANUAL.PDF");
    EXPECT_TRUE(ix.contains(QStringLiteral("21/2025 14/03/2025 12.000,00 0,00 0,00 1"))) << ix.toStdString();
    EXPECT_TRUE(ix.contains(QStringLiteral("27/2025 22/04/2025 0,00 8.000,00 0,00 1")));
}

// The annual annexes through the hub's list. By hand: stock 1116.00 + 222.00 + 149.10 = 1487.10
// (the detergent has none left); the Caixa account 20000 - 7220 = 12780.00; the '3313' entry 38500.00.
TEST_F(Demo, AnnualAnnexesPrintOnTheDemonstrationData) {
    auto imprime = [this](int i) {
        forms::openForm(RegrasAnexos::ItensAnuais().at(i).alvo, {});
        return preview.documentos.back().dump();
    };
    auto textos = [this](const char *c) { return preview.textos(QString::fromLatin1(c)); };
    imprime(1);
    EXPECT_EQ(textos("totVATO3"), QStringList{QStringLiteral("1.487,10")});
    EXPECT_EQ(textos("dbDISC1"), (QStringList{"CANETA ESFEROGRÁFICA", "PAPEL A4", "ÁGUA SANITÁRIA"}));
    imprime(4);
    EXPECT_TRUE(textos("dbNEMPG").contains(QStringLiteral("931")));
    for (const auto &[i, ne] : std::vector<std::pair<int, const char *>>{{5, "932"}, {6, "933"}, {7, "934"}}) {
        imprime(i);
        EXPECT_TRUE(textos("dbNEMPG").contains(QString::fromLatin1(ne))) << i;
    }
    imprime(6);
    EXPECT_TRUE(textos("dbPRODU").contains(QStringLiteral("ESCOLA MUNICIPAL")));
    imprime(8);
    EXPECT_EQ(textos("totCREDI"), QStringList{QStringLiteral("38.500,00")});
    imprime(9);
    EXPECT_TRUE(textos("lbSaldoContabilSaldo").contains(QStringLiteral("12.780,00")));
    for (int i : {0, 2, 3})
        imprime(i);
    imprime(10);
    EXPECT_EQ(textos("ppPrejudicado"), QStringList{QStringLiteral("PREJUDICADO")});

    // The calendar annexes of the hub's hidden list.
    TFrmAnexos hub;
    for (int i = 0; i < 3; ++i)
        hub.lstCalenClick(i);
    ASSERT_GE(preview.documentos.size(), 3u);
    EXPECT_TRUE(preview.documentos[preview.documentos.size() - 3].dump().contains(
        QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA DOS BABAÇUS")));
    EXPECT_TRUE(preview.documentos[preview.documentos.size() - 2].dump().contains(QStringLiteral("COMPROMISSO")));
}

// The bank-balance term on the demo: its template as the demo tool puts it in the reference-tables
// folder, opened through the hub's demonstratives list. Banco do Brasil lists its three accounts
// under one item (6201, whose balance-sheet code was never given, among them), Banco do Nordeste (only an overdrawn account) has an item without number, Caixa is the
// second item.
TEST_F(Demo, BankTermFillsTheDemoTemplate) {
    QFile::remove(TDm_DMT4::Modelo());
    QDir().mkpath(RetornaCaminho(QStringLiteral("TD")));
    ASSERT_TRUE(QFile::copy(vesko::test::testsDir("/../db/demo/termos/Quadro4VESKOanual.RTF"),
                            TDm_DMT4::Modelo()));
    const RegrasAnexos::Item &item = RegrasAnexos::ItensDemonstrativos().at(4);
    QString termo;
    bool abriu = false;
    test::quandoModalAbrir<QDialog>([&](QDialog &d) {
        test::quandoModalAbrir<TfrmEditor>([&](TfrmEditor &e) {
            abriu = true;
            termo = e.rve->toPlainText();
            e.close();
        });
        in09test::imprime(d);
        d.reject();
    });
    vesko::forms::openForm(item.alvo, RegrasAnexos::CamposPara(item, {}));
    ASSERT_TRUE(abriu);
    for (const char *t : {"Termo", "1º) que agência local do Banco BANCO DO BRASIL S.A. informou existir, na conta nº 6201 "
                          "aberta em nome da Prefeitura,  um saldo de R$ 208.000,00 (duzentos e oito mil reais) , na "
                          "conta nº 6301 um saldo de R$ 18.500,00",
                          ", na conta nº 8601 um saldo de R$ 5.432,10",
                          "mencidados;\n\n no dia, mês e ano acima mencidados;\n\n2º) que agência local do Banco CAIXA "
                          "ECONÔMICA FEDERAL informou existir, na conta nº 8302 aberta em nome da Prefeitura,  um "
                          "saldo de R$ 12.780,00",
                          "R$244.362,10"})
        EXPECT_TRUE(termo.contains(QString::fromUtf8(t), Qt::CaseInsensitive)) << t << "\n" << termo.toStdString();
    EXPECT_FALSE(termo.contains(QStringLiteral("3º)")));
    for (const QString &campo : TDm_DMT4::Campos())
        EXPECT_FALSE(termo.contains(campo)) << campo.toStdString();
}

// The demonstratives V to VII, XI, XIV and XXIV on the demonstration data, the typed tables put in
// the year's data folder as the demo tool puts them. By hand: V 850.00 + 3200.00 + 250000.00 =
// 254,050.00 incorporated up to 2024; VI in 2025 movable 1200.00 in and 850.00 out (2,050.00),
// immovable 98,000.00; VII has no requisition and opens its empty typed table.
TEST_F(Demo, PatrimonyAndTypedDemonstrativesPrintTheDemonstrationRows) {
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    QDir().mkpath(pasta);
    const QDir tipadas(vesko::test::sourceDir("/db/demo/typed"));
    for (const QString &f : tipadas.entryList({QStringLiteral("*.XML")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(tipadas.filePath(f), pasta + f)) << f.toStdString();
    TFrmAnexos hub;
    FrmAnexos = &hub;
    hub.dtIni = QDate(2025, 1, 1);
    hub.DtFim = QDate(2025, 12, 31);
    QMap<int, QString> impressos;
    for (int i : {5, 6, 7, 11, 14, 26}) {
        vesko::test::quandoModalAbrir<QDialog>([&](QDialog &modal) {
            QDialog *d = &modal;
            d->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
            d->reject();
        });
        hub.lst092005Click(i);
        ASSERT_FALSE(preview.documentos.empty());
        impressos[i] = preview.documentos.back().dump();
    }
    FrmAnexos = nullptr;
    EXPECT_TRUE(impressos[5].contains(QStringLiteral("PRÉDIO DA ESCOLA MUNICIPAL"))) << impressos[5].toStdString();
    EXPECT_TRUE(impressos[5].contains(QStringLiteral("254.050,00")));
    EXPECT_TRUE(impressos[6].contains(QStringLiteral("2.050,00"))) << impressos[6].toStdString();
    EXPECT_TRUE(impressos[6].contains(QStringLiteral("98.000,00")));
    EXPECT_FALSE(impressos[6].contains(QStringLiteral("COMPUTADOR DESKTOP")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("VESKOINVBENSCONSUMOALMOXEXERC.XML")));
    EXPECT_TRUE(impressos[11].contains(QStringLiteral("$120.000,00"))) << impressos[11].toStdString();
    EXPECT_TRUE(impressos[14].contains(QStringLiteral("CRECHE MUNICIPAL PEQUENO PRÍNCIPE")));
    EXPECT_TRUE(impressos[26].contains(QStringLiteral("13.900.000,00"))) << impressos[26].toStdString();
    for (const char *pdf : {"VESKO_ANX05_ANUAL.PDF", "VESKO_ANX06_ANUAL.PDF", "VESKO_ANX07_ANUAL.PDF",
                            "VESKO_ANX11_ANUAL.PDF", "VESKO_ANX14_ANUAL.PDF", "VESKO_ANX24_ANUAL.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(pdf)))) << pdf;
}

// Publishing one report ("Sim") files it under the installation's entity and leaves the user's choice
// alone: annex IV printed next, for all entities, has the totals of all entities, not of entity 1.
TEST_F(Demo, PublishingAReportLeavesTheReportsThatFollowOnAllEntities) {
    const QString marco = QStringLiteral("03 - Março");
    static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    auto valoresDoIV = [&] {
        in09test::abreDoHub(3, marco, in09test::imprime);
        QStringList out;
        const auto &doc = preview.documentos.back();
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto &b : doc.page(p).boxes)
                if (valor.match(b.text).hasMatch())
                    out << b.component + u'=' + b.text;
        return out;
    };
    CodEmpresa.clear();
    const QStringList todas = valoresDoIV();
    ASSERT_FALSE(todas.isEmpty());
    CodEmpresa = QStringLiteral("1");
    const QStringList daPrimeira = valoresDoIV();
    CodEmpresa.clear();
    ASSERT_NE(daPrimeira, todas) << "the demonstration has movements of more than one entity";

    TEvCriptografa::SetStandardKey(QStringLiteral("ChaveDemo"));
    TDmRelatorioIN09::DefineLoginParaTestes(QStringLiteral("demo"));
    dialogs.answer(ui::Button::Yes);
    in09test::abreDoHub(2, marco, in09test::imprime); // annex III, published
    TDmRelatorioIN09::DefineLoginParaTestes({});
    TEvCriptografa::SetStandardKey({});
    // Filed under the installation's entity.
    EXPECT_EQ(demo->contabil->rows(QStringLiteral("SELECT TRIM(CAST(ENTIDADE AS VARCHAR(20))) FROM TAB_TRANSP_WEB")),
              demo->contabil->rows(QStringLiteral("SELECT TRIM(CAST(EMPRESA AS VARCHAR(20))) FROM CADCLI")));
    EXPECT_TRUE(CodEmpresa.isEmpty());
    EXPECT_EQ(valoresDoIV(), todas);
}

// The demo's user may publish, with the key the demo's QUVA.INI carries; nobody else may, and without
// the key not even the demo's user.
TEST_F(Demo, TheDemoUserMayPublishTheReports) {
    EXPECT_FALSE(TrataErrosDetalhe::PodePublicarRelatorio(DM->Conexao, QStringLiteral("demo")));
    TEvCriptografa::SetStandardKey(QStringLiteral("ChaveDemo"));
    EXPECT_TRUE(TrataErrosDetalhe::PodePublicarRelatorio(DM->Conexao, QStringLiteral("demo")));
    EXPECT_FALSE(TrataErrosDetalhe::PodePublicarRelatorio(DM->Conexao, QStringLiteral("joao")));
    TEvCriptografa::SetStandardKey({});
}

} // namespace
