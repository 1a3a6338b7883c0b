// conduz_geracao: loaded into the real program (LD_PRELOAD) by the tests that end it during a SINC
// generation. Once the main window shows, it opens the SINC generator as the user would ("Gerar"
// in the SINC group), types the output folder and the entity group, picks the bimester, presses
// "Gerar Arquivos", and as soon as the run lists its first file it asks the program to end: the
// termination signal named by VESKO_CONDUZ_ACAO ("SIGTERM", "SIGINT", "SIGHUP") sent to the
// program, or "FECHAR", the main window closed. It writes "conduz: pedido" to the standard error
// then. Not part of the program; it only presses the program's own controls.
//
//   VESKO_CONDUZ_ACAO=SIGTERM VESKO_CONDUZ_PASTA=<folder> VESKO_CONDUZ_BIMESTRE=<0-5>
//   VESKO_CONDUZ_GRUPO=<code>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

QWidget *procura(const char *nome) {
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible())
            return w;
    return nullptr;
}

QWidget *janelaPrincipal() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TFrmPrincipalMA") && w->isVisible())
            return w;
    return nullptr;
}

void pede() {
    const QByteArray acao = qgetenv("VESKO_CONDUZ_ACAO");
    std::fprintf(stderr, "conduz: pedido\n");
    std::fflush(stderr);
    if (acao == "FECHAR") {
        if (QWidget *j = janelaPrincipal())
            j->close();
        return;
    }
    const int sinal = acao == "SIGINT" ? SIGINT : acao == "SIGHUP" ? SIGHUP : SIGTERM;
    ::kill(::getpid(), sinal);
}

void conduz() {
    if (qgetenv("VESKO_CONDUZ_ACAO").isEmpty())
        return;
    auto *relogio = new QTimer(qApp);
    relogio->setInterval(100);
    QObject::connect(relogio, &QTimer::timeout, qApp, [relogio] {
        static int etapa = 0;
        // A box the program shows before the request would hold the test: say what it says.
        static QWidget *caixaVista = nullptr;
        if (QWidget *caixa = QApplication::activeModalWidget(); caixa && caixa != caixaVista && etapa < 3) {
            caixaVista = caixa;
            for (QLabel *l : caixa->findChildren<QLabel *>())
                std::fprintf(stderr, "conduz: caixa: %s\n", l->text().toLocal8Bit().constData());
            std::fflush(stderr);
        }
        switch (etapa) {
        case 0:
            if (!janelaPrincipal())
                return;
            if (auto *b = qobject_cast<QAbstractButton *>(procura("sbSincGerar"))) {
                etapa = 1;
                b->click();
            }
            return;
        case 1: {
            auto *caminho = qobject_cast<QLineEdit *>(procura("edCaminho"));
            auto *bimestre = qobject_cast<QComboBox *>(procura("cboMesSAGRES"));
            auto *gerar = qobject_cast<QAbstractButton *>(procura("btnGeraArq"));
            if (!caminho || !bimestre || !gerar)
                return;
            caminho->setText(QString::fromLocal8Bit(qgetenv("VESKO_CONDUZ_PASTA")));
            // The generator's own controls: the hidden SINC-Contrata window of start-up has its own.
            QWidget *gerador = caminho;
            while (gerador && !gerador->inherits("TfrmGeraArquivoTXT"))
                gerador = gerador->parentWidget();
            if (!gerador)
                return;
            if (auto *todas = gerador->findChild<QCheckBox *>(QStringLiteral("chConsolidado")))
                todas->setChecked(false);
            if (auto *grupo = gerador->findChild<QLineEdit *>(QStringLiteral("edEmpresa")))
                grupo->setText(QString::fromLocal8Bit(qgetenv("VESKO_CONDUZ_GRUPO")));
            const int indice = qEnvironmentVariableIntValue("VESKO_CONDUZ_BIMESTRE");
            bimestre->setCurrentIndex(indice);
            Q_EMIT bimestre->activated(indice);
            etapa = 2;
            relogio->setInterval(0); // every message pass of the run looks at the status list
            gerar->click(); // the run: the clock ticks again while it lets window messages through
            return;
        }
        case 2:
            if (auto *lista = qobject_cast<QTreeWidget *>(procura("lstStatus")); lista && lista->topLevelItemCount() > 0) {
                etapa = 3;
                relogio->stop();
                pede();
            }
            return;
        default:
            return;
        }
    });
    relogio->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(conduz)
