#include "platform/ui/LockWaitScreen.h"

#include "platform/db/DatabaseError.h"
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
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vesko::ui {

namespace {

using namespace std::chrono_literals;

// A thread kept for the calls, so that a call costs a hand-over, not a thread's start. The call it runs
// is its own copy: a call left behind (an attachment to a server that does not answer) goes on after
// its caller has gone, and the thread ends it on its own.
class Worker {
public:
    Worker() : m_thread([this] { loop(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_cv.notify_all();
        // A thread still inside a call left behind is not waited for: the program ends without it.
        if (idle())
            m_thread.join();
        else
            m_thread.detach();
    }
    bool idle() const {
        std::lock_guard lock(m_mutex);
        return !m_job && m_done;
    }
    void start(const std::function<void()> &job) {
        {
            std::lock_guard lock(m_mutex);
            m_job = job;
            m_done = false;
            m_left = false;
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
    // The caller goes without the call's answer; the call ends here on its own.
    void leave() {
        std::lock_guard lock(m_mutex);
        if (m_done)
            return;
        m_left = true;
        vesko::db::callLeft();
    }

private:
    void loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return static_cast<bool>(m_job) || m_quit; });
            if (!m_job)
                return;
            std::function<void()> job = m_job;
            lock.unlock();
            std::exception_ptr error;
            try {
                job();
            } catch (...) {
                error = std::current_exception();
            }
            job = nullptr;
            lock.lock();
            m_job = nullptr;
            m_error = error;
            m_done = true;
            if (m_left) {
                m_left = false;
                m_error = nullptr;
                vesko::db::callLeftEnded();
            }
            m_cv.notify_all();
            // Wakes the main thread's wait for window messages at once.
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
            if (m_quit)
                return;
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::function<void()> m_job;
    bool m_done = true;
    bool m_left = false;
    bool m_quit = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

// The threads of the calls in progress: one per call waited for at once (a call made while another
// waits, a call left behind that still runs).
Worker &idleWorker() {
    static std::vector<std::unique_ptr<Worker>> workers;
    for (const auto &w : workers)
        if (w->idle())
            return *w;
    workers.push_back(std::make_unique<Worker>());
    return *workers.back();
}

int g_depth = 0;
std::function<bool()> g_runHoldsScreen;

QString waitText(const vesko::db::BlockingCall &call) {
    switch (call.kind) {
    case vesko::db::BlockingCall::Kind::Write:
        return lockWaitText(call.table);
    case vesko::db::BlockingCall::Kind::Connect:
        return QStringLiteral("Conectando ao servidor de banco de dados. Aguarde...\n\n"
                              "Se o servidor não responder, clique em \"Cancelar\" para desistir.");
    case vesko::db::BlockingCall::Kind::Read:
        break;
    }
    return QStringLiteral("Aguardando a resposta do servidor de banco de dados...\n\n"
                          "Se a rede ou o servidor pararam, clique em \"Cancelar\": a operação é cancelada, "
                          "sem gravar nada dela, e a conexão é reaberta na próxima operação.");
}

QDialog *waitBox(const vesko::db::BlockingCall &call, bool &leave) {
    auto *box = new QDialog(QApplication::activeWindow());
    box->setObjectName(QStringLiteral("frmEsperaBloqueio"));
    box->setWindowTitle(QStringLiteral("Aguarde"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(box);
    auto *text = new QLabel(waitText(call), box);
    text->setObjectName(QStringLiteral("lblEspera"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), box);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    const bool canBeLeft = call.canBeLeft;
    const auto stop = [canBeLeft, &leave] {
        if (canBeLeft)
            leave = true;
        else
            vesko::db::cancelWaitingStatements();
    };
    QObject::connect(cancel, &QPushButton::clicked, box, stop);
    // Escape and the close box stop the wait too; the box itself goes only when the call is over.
    QObject::connect(box, &QDialog::rejected, box, [box, stop] {
        stop();
        box->show();
    });
    return box;
}

void runResponsively(const vesko::db::BlockingCall &call, const std::function<void()> &work) {
    QCoreApplication *app = QCoreApplication::instance();
    // Off the main thread nobody waits on the screen; calls nested deeper than a few run in place.
    if (!app || QThread::currentThread() != app->thread() || g_depth >= 4) {
        work();
        return;
    }
    Worker &w = idleWorker();
    w.start(work);
    if (!w.waitFor(60ms)) {
        ++g_depth;
        struct Depth {
            ~Depth() { --g_depth; }
        } depth;
        const bool held = g_runHoldsScreen && g_runHoldsScreen() && call.kind != vesko::db::BlockingCall::Kind::Connect;
        QElapsedTimer since;
        since.start();
        QTimer tick; // wakes the loop below, to show the box and to see a request to end the program
        tick.start(100);
        QDialog *box = nullptr;
        bool cursor = false;
        bool leave = false;
        while (!w.done()) {
            if (call.canBeLeft && (leave || vesko::db::terminationBegun()))
                break;
            if (!held && !box && since.elapsed() >= 1000) {
                box = waitBox(call, leave);
                QApplication::setOverrideCursor(Qt::ArrowCursor);
                cursor = true;
                box->show();
            }
            QCoreApplication::processEvents(held || box ? QEventLoop::WaitForMoreEvents
                                                        : QEventLoop::WaitForMoreEvents |
                                                              QEventLoop::ExcludeUserInputEvents);
        }
        if (box) {
            box->hide();
            delete box;
        }
        if (cursor)
            QApplication::restoreOverrideCursor();
        if (!w.done()) {
            w.leave();
            throw vesko::db::leftBeforeAnswer();
        }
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
    vesko::db::setBlockingCallRunner(&runResponsively);
}

void removeLockWaitScreen() {
    vesko::db::setBlockingCallRunner({});
    g_runHoldsScreen = {};
}

} // namespace vesko::ui
