#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vesko::test {

// Acts on the next modal window of class T once it is up (a real form shown by exec(), which blocks
// the test until something closes it): `act` gets the window and must close it, for instance by
// clicking its confirm button. Polls the event loop the modal run spins.
template <typename T> void quandoModalAbrir(std::function<void(T &)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, act] {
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
}

} // namespace vesko::test
