#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vesko::test {

// Acts on the next modal window of class T once it is up (a real form shown by exec(), which blocks
// the test until something closes it): `act` gets the window and must close it, for instance by
// clicking its confirm button. Polls the event loop the modal run spins, also while a wait window is
// painted before the modal window comes up. Setting the flag it answers to false stops the polling
// when no such window came.
template <typename T> std::shared_ptr<bool> quandoModalAbrir(std::function<void(T &)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    auto ativo = std::make_shared<bool>(true);
    *poll = [poll, act, ativo] {
        if (!*ativo) {
            QTimer::singleShot(0, [poll] { *poll = nullptr; });
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        // The dimmed background behind a form shown over it is not the form.
        const bool fundo = modal && modal->inherits("TFrmFundo");
        if (auto *w = fundo ? nullptr : qobject_cast<T *>(modal)) {
            act(*w);
            QTimer::singleShot(0, [poll] { *poll = nullptr; }); // ends the poll's hold on itself
            return;
        }
        QTimer::singleShot(10, [poll] { (*poll)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    return ativo;
}

// Once the box a write waiting for a row another station holds puts up is shown, keeps its text in
// `texto` and clicks its "Cancelar". Looks every tenth of a second for as long as the answer lives.
inline std::unique_ptr<QTimer> cancelaEsperaDeBloqueio(QString &texto) {
    auto procura = std::make_unique<QTimer>();
    procura->setInterval(100);
    QTimer *t = procura.get();
    QObject::connect(t, &QTimer::timeout, [t, &texto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmEsperaBloqueio") || !w->isVisible())
                continue;
            texto = w->findChild<QLabel *>(QStringLiteral("lblEspera"))->text();
            t->stop();
            w->findChild<QAbstractButton *>(QStringLiteral("btnCancelar"))->click();
            return;
        }
    });
    procura->start();
    return procura;
}

// Watches the screen every 20 ms while the answer lives: each message box that comes up has its text
// kept in `vistas` and is closed (a box nobody answers would hold the test); the first time the wait
// box of a database call shows, `naEspera` gets its text and the box.
inline std::unique_ptr<QTimer>
vigiaCaixas(QStringList &vistas, std::function<void(const QString &texto, QWidget &espera)> naEspera) {
    auto olha = std::make_unique<QTimer>();
    auto visto = std::make_shared<bool>(false);
    QObject::connect(olha.get(), &QTimer::timeout, [&vistas, naEspera = std::move(naEspera), visto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
                vistas << caixa->text();
                caixa->close();
            } else if (!*visto && w->objectName() == QLatin1String("frmEsperaBloqueio")) {
                *visto = true;
                naEspera(w->findChild<QLabel *>(QStringLiteral("lblEspera"))->text(), *w);
            }
        }
    });
    olha->start(20);
    return olha;
}

// After a termination request: an event loop begun now ends at once (-1 when the end came before it
// began, 0 when it came while it ran), never by its own timer of `ms` milliseconds.
inline bool eventLoopsAreOver(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&loop] { loop.exit(1); });
    return loop.exec() != 1;
}

} // namespace vesko::test
