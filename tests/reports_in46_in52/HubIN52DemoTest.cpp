// The journal book and the advances statement as the running program reaches them: the
// registrations main() runs, the hub's IN 52 page with its folder step, on the demonstration data.
#include "reports_in46_in52/HubIN52Demo.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "reports_in46_in52/journal/TLivroDiario.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TfrmAguardeVista.h"
#include "support/ContaPinturas.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesko;

using in52test::HubIN52;

TEST_F(HubIN52, TheJournalBookOfTheDemoGroupIsWrittenPerUnit) {
    const QString trava = demo->contabil->scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toString();
    test::ContaPinturas pinturas("TfrmAguardeVista");
    executa(QStringLiteral("LD"));
    EXPECT_GE(pinturas.n, 2) << "the wait window is not painted while the journal is numbered and written";
    // The demo's entry on an industrial good (the annual annexes' 331310100) is on an account the
    // court's chart lacks: the book is written without it and the user told so first.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{::MensagemContasForaDoPlano({QStringLiteral("conta 331310100 (1 lançamento)")}),
                           QStringLiteral("Arquivos Gerados Com Sucesso!")}));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"00-zadivagoverno_livro_diario.csv", "101-livro_diario.csv", "104-livro_diario.csv",
                           "105-livro_diario.csv"}));
    const QStringList grupo = linhas(QStringLiteral("00-zadivagoverno_livro_diario.csv"));
    for (const QString &l : grupo)
        EXPECT_EQ(l.count(u'|'), 15) << l.toStdString();
    // Numbers start on the year's first day; the cash line carries no bank; the receipt without unit
    // is the treasury's, its document on one line.
    EXPECT_TRUE(grupo.first().startsWith(QStringLiteral("104|1|"))) << grupo.first().toStdString();
    const auto caixa = std::find_if(grupo.cbegin(), grupo.cend(), [](const QString &l) {
        return l.endsWith(QStringLiteral("|1.1.1.1.1.01.01|01/04/2025|1500,00|D|30|||||0||||SALDO DE ABERTURA DO CAIXA"));
    });
    ASSERT_NE(caixa, grupo.cend()) << grupo.join('\n').toStdString();
    EXPECT_TRUE(caixa->startsWith(QStringLiteral("101|")));
    const QString recebimento =
        QStringLiteral("|1.1.1.1.1.02.01|15/04/2025|3200,40|D|13|NE0000000|||1.7.1.2.50.1.1|0|||GR 22025|IPTU - PARCELAS");
    const auto achado = std::find_if(grupo.cbegin(), grupo.cend(), [&](const QString &l) { return l.endsWith(recebimento); });
    ASSERT_NE(achado, grupo.cend()) << grupo.join('\n').toStdString();
    EXPECT_TRUE(achado->startsWith(QStringLiteral("104|")));
    EXPECT_EQ(linhas(QStringLiteral("105-livro_diario.csv")).size(), 4);
    for (const QString &l : linhas(QStringLiteral("104-livro_diario.csv")))
        EXPECT_TRUE(l.startsWith(QStringLiteral("104|")));
    EXPECT_EQ(demo->contabil->scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
              trava);
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(HubIN52, TheAdvancesStatementOfTheDemoIsWrittenIntoTheChosenFolder) {
    executa(QStringLiteral("CAM06"));
    EXPECT_EQ(ArquivoCSV, pasta + QStringLiteral("CAM06.csv"));
    EXPECT_EQ(linhas(QStringLiteral("CAM06.csv")),
              (QStringList{"1-8202|12345678000195|ADIANTAMENTO PARA VIAGEM||1500|25/03/2025|30|Aprovada",
                           "1-8601|12345678000195|ADIANTAMENTO PARA MATERIAL DE CONSUMO|03/06/2025|800|01/07/2025|30|"
                           "Reprovada",
                           "1-8603|12345678000195|ADIANTAMENTO PARA VIAGEM A SAO LUIS||300||30|Em Analise"}));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!\rTotal gerado consolidado: 2.600,00"),
                           QStringLiteral("Arquivo Gerado Com Sucesso: ") + pasta + QStringLiteral("CAM06.csv")}));
    EXPECT_TRUE(QFile::exists(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM06.XML")));
}
