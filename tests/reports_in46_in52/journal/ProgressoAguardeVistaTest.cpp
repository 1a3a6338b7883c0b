#include "reports_in46_in52/journal/ProgressoAguardeVista.h"

#include "platform/ui/ProgressBar.h"
#include "shell/main/TfrmAguardeVista.h"
#include "support/ContaPinturas.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

// The journal book numbers its lines on the main thread, with no event loop running: the window must
// be painted from the first moment, and its count as it goes, though no event loop turns.
TEST(ProgressoAguardeVista, IsPaintedWhileTheWorkRunsWithoutAnEventLoop) {
    vesko::test::ContaPinturas pinturas("TfrmAguardeVista");
    ProgressoAguardeVista p;
    p.Progresso(QStringLiteral("INICIA"), 0, {}, false);
    ASSERT_NE(frmAguardeVista, nullptr);
    EXPECT_GE(pinturas.n, 1) << "the window shows an empty frame until the work ends";

    const int passos = 10;
    p.Progresso(QStringLiteral("CONFIGURA"), passos * 10, {}, false);
    const int antes = pinturas.n;
    for (int n = 1; n <= passos; ++n) {
        QThread::msleep(60); // a long step of the work
        p.Progresso(QStringLiteral("ATUALIZA"), 0, TextoAtualizando(n, passos * 10), true);
    }
    EXPECT_GE(pinturas.n - antes, passos);
    p.Progresso(QStringLiteral("FINALIZA"), 0, {}, false);
}

// A journal of tens of thousands of entries must not spend its time painting each count, yet the
// user always sees the count that fills the bar and every other text as soon as it comes.
TEST(ProgressoAguardeVista, PaintsTheRunningCountSparinglyButTheTotalAndOtherTextsAtOnce) {
    ProgressoAguardeVista p;
    p.Progresso(QStringLiteral("INICIA"), 0, {}, false);
    ASSERT_NE(frmAguardeVista, nullptr);
    TfrmAguardeVista *janela = frmAguardeVista;
    vesko::test::ContaPinturas pinturas("TfrmAguardeVista");

    const int total = 3000;
    p.Progresso(QStringLiteral("CONFIGURA"), total, {}, false);
    QElapsedTimer relogio;
    relogio.start();
    for (int n = 1; n < total; ++n)
        p.Progresso(QStringLiteral("ATUALIZA"), 0, TextoAtualizando(n, total), true);
    const qint64 decorrido = relogio.elapsed();
    EXPECT_GE(pinturas.n, 1);
    // The bar repaints itself when its percentage changes (a hundred times at most); the count's text
    // is painted at most every 40 ms.
    EXPECT_LE(pinturas.n, 100 + decorrido / 40 + 2) << decorrido << " ms";
    EXPECT_EQ(janela->Lmens1->text(), TextoAtualizando(total - 1, total));

    int antes = pinturas.n;
    p.Progresso(QStringLiteral("ATUALIZA"), 0, TextoAtualizando(total, total), true);
    EXPECT_GT(pinturas.n, antes);
    EXPECT_EQ(janela->Progress->partsComplete(), total);

    antes = pinturas.n;
    p.Progresso(QStringLiteral("ATUALIZA"), 0, QStringLiteral("Gerando Arquivo /tmp/x.csv"), false);
    EXPECT_GT(pinturas.n, antes);
    EXPECT_EQ(janela->Lmens1->text(), QStringLiteral("Gerando Arquivo /tmp/x.csv"));

    p.Progresso(QStringLiteral("FINALIZA"), 0, {}, false);
    EXPECT_EQ(frmAguardeVista, nullptr);
}
