#include "platform/ui/Application.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

extern "C" void swallowSignal(int) {}

} // namespace

// A handler installed by someone else (the embedded database engine chains its own) never decides:
// each signal ends the event loop.
TEST(TerminationSignals, EndTheEventLoopEvenAfterAnotherHandlerTookThem) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, swallowSignal);
        vesko::ui::quitOnTerminationSignals();
        bool timedOut = false;
        // Sent to the process, as a log-out or a kill sends it (raise() would send it to this thread only).
        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        QTimer::singleShot(5000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        EXPECT_FALSE(timedOut) << "signal " << signal;
    }
}

// A box on screen when a termination request comes (a log-out, a kill): the box closes at once,
// answering as closed, and the event loop that ran it ends; every box, input box, file picker and
// modal form asked for afterwards answers at once as closed, so nothing holds the end of the program
// and nothing is taken as the user's answer.
TEST(TerminationSignals, ABoxOnScreenGivesWayAndNoneShowsAfterIt) {
    vesko::ui::quitOnTerminationSignals([] { QCoreApplication::exit(0); }, {});
    vesko::ui::QtDialogService dialogos;
    bool enviado = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (!enviado && qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            enviado = true;
            ::kill(::getpid(), SIGTERM);
        }
    });
    espera.start(20);
    QTimer::singleShot(5000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close(); // the test's own way out, counted below as a failure
    });
    vesko::ui::Message pergunta;
    pergunta.caption = QStringLiteral("PUBLICAR WEB ?");
    pergunta.text = QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    pergunta.buttons = {vesko::ui::Button::Yes, vesko::ui::Button::No};
    pergunta.defaultButton = vesko::ui::Button::Yes;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(dialogos.show(pergunta), vesko::ui::Button::None);
    EXPECT_TRUE(enviado);
    EXPECT_LT(relogio.elapsed(), 3000) << "the box stayed on screen after the termination request";
    EXPECT_TRUE(vesko::ui::terminationRequested());

    espera.stop();
    relogio.restart();
    EXPECT_EQ(dialogos.show(pergunta), vesko::ui::Button::None);
    EXPECT_EQ(dialogos.inputText(QStringLiteral("Senha"), QStringLiteral("Senha:"), QString(), true), std::nullopt);
    EXPECT_EQ(dialogos.saveFileName({}), std::nullopt);
    TForm janela;
    QTimer::singleShot(2000, &janela, [&janela] { janela.done(99); });
    EXPECT_NE(janela.exec(), 99) << "a modal form stood on screen after the termination request";
    EXPECT_LT(relogio.elapsed(), 1500);
}
