#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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

} // namespace vesko::test
