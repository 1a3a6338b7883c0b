#include "core/modules/ExecucaoEmAndamento.h"

#include <QCoreApplication>

namespace vesko::forms {

ExecucaoEmAndamento &ExecucaoEmAndamento::instancia() {
    static ExecucaoEmAndamento unica;
    return unica;
}

void ExecucaoEmAndamento::inicia() {
    if (m_execucoes++ == 0)
        Q_EMIT mudou(true);
}

void ExecucaoEmAndamento::termina() {
    if (m_execucoes == 0)
        return;
    if (--m_execucoes == 0) {
        Q_EMIT mudou(false);
        if (m_fimPedido)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void ExecucaoEmAndamento::pedeFim() {
    if (m_execucoes == 0) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    m_fimPedido = true;
    Q_EMIT pararPedido();
}

QString MensagemExecucaoEmAndamento() {
    return QStringLiteral("Geração de arquivos em andamento. Aguarde o término ou clique em \"Cancelar\" "
                          "na janela do gerador.");
}

} // namespace vesko::forms
