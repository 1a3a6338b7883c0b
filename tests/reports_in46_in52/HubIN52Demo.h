/*
 * Each test gets its own demonstration installation and a hub form opened on the IN 52 list, with
 * output going to a temporary folder. A test calls executa with a row's code, then reads the files
 * back through linhas and the messages from dialogs. Both helpers need the state SetUp leaves
 * behind.
 */
#pragma once

// The hub's IN 52 page as the running program reaches it: the demonstration databases, the
// registrations main() runs, the page with its output folder chosen.
#include "app/RegistraPrograma.h"
#include "core/modules/InstalacaoDemo.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace in52test {

class HubIN52 : public ::testing::Test {
protected:
    // The demo's fiscal year.
    virtual int ano() const { return 2025; }
    void SetUp() override {
        demo = std::make_unique<vesko::test::InstalacaoDemo>(ano());
        ASSERT_TRUE(demo->erros.isEmpty()) << demo->erros.join('\n').toStdString();
        RegistraPrograma();
        if (!DM->qrCliente.Active())
            DM->qrCliente.Open();
        hub = std::make_unique<TFrmAnexos>();
        FrmAnexos = hub.get();
        hub->setTag(RegrasAnexos::IN52);
        hub->FormShow();
        // The slash matters because linhas appends the file name directly to pasta.
        pasta = saida.path() + QStringLiteral("/");
        hub->edCaminho->setText(pasta);
    }
    void TearDown() override {
        hub.reset();
        // FrmAnexos is a raw pointer to the form hub owned, so it would dangle if left set.
        FrmAnexos = nullptr;
        demo.reset();
    }
    // Runs the hub's row whose code is given, as "Dados / Imprimir" does.
    void executa(const QString &codigo) {
        const QList<RegrasAnexos::Item> &itens = RegrasAnexos::ItensIN52();
        // The index found in ItensIN52 is used as the row of List52, so both must keep the same
        // order.
        int linha = -1;
        for (int i = 0; i < itens.size(); ++i)
            if (itens[i].coluna1.trimmed() == codigo)
                linha = i;
        ASSERT_GE(linha, 0) << codigo.toStdString();
        hub->List52->setCurrentItem(hub->List52->topLevelItem(linha));
        hub->List52Click();
        hub->btnImprimirClick();
    }
    QStringList linhas(const QString &arquivo) {
        QFile f(pasta + arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << arquivo.toStdString();
        // Without this, "a\r\nb\r\n" would split into three entries, the last one empty; an empty
        // file still gives one empty string.
        bytes.chop(2);
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    }

    std::unique_ptr<vesko::test::InstalacaoDemo> demo;
    vesko::test::FakeDialogService dialogs;
    std::unique_ptr<TFrmAnexos> hub;
    QTemporaryDir saida;
    QString pasta;
};

} // namespace in52test
