#include "platform/ui/LockWaitScreen.h"

#include "platform/db/LockWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vesko::ui {

namespace {

using namespace std::chrono_literals;

// One thread kept for the calls, so a write costs a hand-over, not a thread's start.
class Worker {
public:
    Worker() : m_thread([this] { loop(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    bool busy() const {
        std::lock_guard lock(m_mutex);
        return m_job != nullptr || !m_done;
    }
    void start(const std::function<void()> &job) {
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_done = false;
            m_error = nullptr;
        }
        m_cv.notify_all();
    }
    bool waitFor(std::chrono::milliseconds time) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, time, [this] { return m_done; });
    }
    bool done() const {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    std::exception_ptr error() const {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    void loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return m_job != nullptr || m_quit; });
            if (!m_job)
                return;
            const std::function<void()> *job = m_job;
            lock.unlock();
            std::exception_ptr error;
            try {
                (*job)();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_job = nullptr;
            m_error = error;
            m_done = true;
            m_cv.notify_all();
            // Wakes the main thread's wait for window messages at once.
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    const std::function<void()> *m_job = nullptr;
    bool m_done = true;
    bool m_quit = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

Worker &worker() {
    static Worker w;
    return w;
}

std::function<bool()> g_runHoldsScreen;

QDialog *waitBox(const QString &table) {
    auto *box = new QDialog(QApplication::activeWindow());
    box->setObjectName(QStringLiteral("frmEsperaBloqueio"));
    box->setWindowTitle(QStringLiteral("Aguarde"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(box);
    auto *text = new QLabel(lockWaitText(table), box);
    text->setObjectName(QStringLiteral("lblEspera"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), box);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    QObject::connect(cancel, &QPushButton::clicked, box, [] { vesko::db::cancelWaitingStatements(); });
    // Escape and the close box stop the wait too; the box itself goes only when the call is over.
    QObject::connect(box, &QDialog::rejected, box, [box] {
        vesko::db::cancelWaitingStatements();
        box->show();
    });
    return box;
}

void runResponsively(vesko::db::Attachment &attachment, const QString &table, const std::function<void()> &call) {
    QCoreApplication *app = QCoreApplication::instance();
    Worker &w = worker();
    // A call made while another one waits (a timer's work during the wait) runs in place.
    if (!app || QThread::currentThread() != app->thread() || w.busy()) {
        call();
        return;
    }
    vesko::db::WaitingCall waiting(attachment);
    w.start(call);
    if (!w.waitFor(60ms)) {
        const bool held = g_runHoldsScreen && g_runHoldsScreen();
        QElapsedTimer since;
        since.start();
        QTimer tick; // wakes the loop below, to send a stop again and to show the box
        tick.start(100);
        QDialog *box = nullptr;
        bool cursor = false;
        while (!w.done()) {
            if (!held && !box && since.elapsed() >= 1000) {
                box = waitBox(table);
                QApplication::setOverrideCursor(Qt::ArrowCursor);
                cursor = true;
                box->show();
            }
            QCoreApplication::processEvents(held || box ? QEventLoop::WaitForMoreEvents
                                                        : QEventLoop::WaitForMoreEvents |
                                                              QEventLoop::ExcludeUserInputEvents);
            if (!w.done())
                waiting.cancelAgain();
        }
        if (box) {
            box->hide();
            delete box;
        }
        if (cursor)
            QApplication::restoreOverrideCursor();
    }
    if (std::exception_ptr e = w.error())
        std::rethrow_exception(e);
}

} // namespace

QString lockWaitText(const QString &table) {
    const QString which = table.isEmpty() ? QString() : QStringLiteral(" (tabela %1)").arg(table);
    return QStringLiteral("Gravando no banco de dados%1. Aguarde...\n\n"
                          "Se outra estação estiver gravando no mesmo registro, a gravação continua assim que ela "
                          "concluir. Clique em \"Cancelar\" para desistir; nada desta gravação fica gravado.")
        .arg(which);
}

void installLockWaitScreen(std::function<bool()> runHoldsScreen) {
    g_runHoldsScreen = std::move(runHoldsScreen);
    vesko::db::setWaitingCallRunner(&runResponsively);
}

void removeLockWaitScreen() {
    vesko::db::setWaitingCallRunner({});
    g_runHoldsScreen = {};
}

} // namespace vesko::ui
