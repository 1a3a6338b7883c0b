#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/EsperaDeBloqueio.h"

#include "platform/db/LockWait.h"
#include "platform/ui/LockWaitScreen.h"

#include <QCoreApplication>

namespace vesko::forms {

namespace {

// Every event loop ends, a modal box's or form's included (and one that starts later returns at once
// until the program's own loop has ended): a box on screen must not hold the end, and no window's
// closing may refuse it. Nothing is half-saved by it: a box closed so answers as closed, and the
// windows' edits not saved are dropped as "Cancelar" drops them.
void encerra() {
    QCoreApplication::exit(0);
}

} // namespace

ExecucaoEmAndamento &ExecucaoEmAndamento::instancia() {
    static ExecucaoEmAndamento unica;
    return unica;
}

void ExecucaoEmAndamento::inicia(bool comCancelar) {
    m_cancelaveis.append(comCancelar);
    if (!comCancelar)
        ++m_semCancelar;
    if (m_execucoes++ == 0)
        Q_EMIT mudou(true);
}

void ExecucaoEmAndamento::termina() {
    if (m_execucoes == 0)
        return;
    // Runs end in the reverse order they started (each holds the screen for its own handler).
    if (!m_cancelaveis.isEmpty() && !m_cancelaveis.takeLast())
        --m_semCancelar;
    if (--m_execucoes == 0) {
        Q_EMIT mudou(false);
        if (m_fimPedido)
            QMetaObject::invokeMethod(qApp, [] { encerra(); }, Qt::QueuedConnection);
    }
}

void ExecucaoEmAndamento::pedeFim() {
    // A write waiting for another station's row stops now, not at the end of the lock timeout.
    vesko::db::cancelWaitingStatements();
    if (m_execucoes == 0) {
        encerra();
        return;
    }
    m_fimPedido = true;
    Q_EMIT pararPedido();
}

void InstalaEsperaDeBloqueio() {
    vesko::ui::installLockWaitScreen([] {
        const ExecucaoEmAndamento &e = ExecucaoEmAndamento::instancia();
        return e.ativa() && e.todasCancelaveis();
    });
}

QString MensagemExecucaoEmAndamento(bool comCancelar) {
    if (!comCancelar)
        return QStringLiteral("Geração de arquivos em andamento. Aguarde o término.");
    return QStringLiteral("Geração de arquivos em andamento. Aguarde o término ou clique em \"Cancelar\" "
                          "na janela do gerador.");
}

} // namespace vesko::forms
