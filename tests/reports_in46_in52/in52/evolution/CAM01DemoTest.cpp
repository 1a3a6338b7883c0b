// CAM01 as the running program reaches it: the registrations main() runs, the hub's IN 52 page
// with its folder step, on the demonstration's databases of 2025, 2024 and 2023 (the 2025
// demonstration moved back a year and two, as the demo builder makes them) and 2022 (its own
// movements, in the codes of that year).
#include "app/RegistraPrograma.h"
#include "core/modules/InstalacaoDemo.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "reports_in46_in52/in52/evolution/TDM_EvoRec52.h"
#include "reports_in46_in52/in52/evolution/TFrmEvoRec52.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vesko;

TEST(CAM01Demo, TheHubWritesTheFileOfTheDemoYears) {
    test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join('\n').toStdString();
    auto ano2024 = test::bancoDemo(demo.inst, 2024);
    auto ano2023 = test::bancoDemo(demo.inst, 2023);
    auto ano2022 = test::bancoDemo(demo.inst, 2022);
    test::FakeDialogService dialogs;
    RegistraPrograma();
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    TFrmAnexos hub;
    FrmAnexos = &hub;
    hub.setTag(RegrasAnexos::IN52);
    hub.FormShow();
    QTemporaryDir saida;
    const QString pasta = saida.path() + QStringLiteral("/");
    hub.edCaminho->setText(pasta);

    const QList<RegrasAnexos::Item> &itens = RegrasAnexos::ItensIN52();
    int linha = -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].coluna1.trimmed() == QLatin1String("CAM01"))
            linha = i;
    ASSERT_GE(linha, 0);
    hub.List52->setCurrentItem(hub.List52->topLevelItem(linha));
    hub.List52Click();
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFrmEvoRec52 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        aberto = true;
        f->BtnCarregar->click();
        f->BtnImprimir->click();
        f->btncancelar->click();
    });
    hub.btnImprimirClick();
    FrmAnexos = nullptr;
    ASSERT_TRUE(aberto);

    EXPECT_EQ(ArquivoCSV, pasta + QStringLiteral("CAM01.csv"));
    // The demo's years hold revenue on natures no row of the table takes: named when loaded.
    const QString aviso = MensagemForaDaTabelaCAM01({});
    QStringList ditas;
    for (const QString &t : dialogs.texts())
        ditas << (t.startsWith(aviso) ? aviso : t);
    EXPECT_EQ(ditas, (QStringList{aviso, QStringLiteral("Arquivo Gerado Com Sucesso: ") + pasta + QStringLiteral("CAM01.csv")}))
        << dialogs.texts().join(u'\n').toStdString();
    QFile f(ArquivoCSV);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    bytes.chop(2);
    const QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // 2023 and 2024 hold the 2025 demonstration's amounts, their dates moved: each nature realised
    // in them what it realised in 2025.
    for (const QString &l : linhas) {
        const QStringList campos = l.split(u'|');
        ASSERT_EQ(campos.size(), 7) << l.toStdString();
        EXPECT_EQ(campos[0].count(u'.'), 6) << "the code cut of 2025: " << l.toStdString();
        EXPECT_EQ(campos[2], campos[4]) << "2023 against 2025: " << l.toStdString();
        EXPECT_EQ(campos[3], campos[4]) << "2024 against 2025: " << l.toStdString();
    }
    // The property tax of the demo: every year has a figure on its row.
    const auto iptu = std::find_if(linhas.cbegin(), linhas.cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("1.1.1.2.50.0.1|"));
    });
    ASSERT_NE(iptu, linhas.cend()) << linhas.join('\n').toStdString();
    const QStringList campos = iptu->split(u'|');
    for (int i : {1, 2, 3, 4})
        EXPECT_NE(campos[i], QStringLiteral("0,00")) << iptu->toStdString();
}
