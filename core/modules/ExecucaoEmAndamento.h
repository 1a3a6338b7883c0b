#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace vesko::forms {

// A generation runs on the main thread and lets the application handle window messages between
// files, so whatever the user clicks elsewhere runs in the middle of it. While one is in progress
// the main window refuses its navigation, its menus and its own closing: a modal box opened there
// would hold the run until it is answered, and a closed main window would leave the run going on
// unseen, without its final message. Only the generator's "Cancelar" may stop a run half-way.
//
// Generators mark their runs here; the main window listens.
//
// A request to end the program (a termination signal, a log-out, the main window closed) while a run
// is in progress is remembered, not refused: every run is asked to stop at its next safe point as
// "Cancelar" stops it (pararPedido), so the files are whole and the journal is left as a cancelled
// run leaves it, and the program ends as soon as the last run is over. Nobody is there to answer the
// run's closing messages any more, so the generators show none (fimPedido).
class ExecucaoEmAndamento : public QObject {
    Q_OBJECT
public:
    static ExecucaoEmAndamento &instancia();
    bool ativa() const { return m_execucoes > 0; }
    // `comCancelar`: the generator's window offers "Cancelar"; the banner asks for it only then.
    void inicia(bool comCancelar = true);
    void termina();
    // Whether every run in progress can be stopped with "Cancelar".
    bool todasCancelaveis() const { return m_semCancelar == 0; }

    // Ends the program now when no run is in progress, else once the last run has stopped.
    void pedeFim();
    bool fimPedido() const { return m_fimPedido; }
    void esqueceFimParaTestes() { m_fimPedido = false; }

Q_SIGNALS:
    // True when the first run starts, false when the last one ends.
    void mudou(bool ativa);
    // The program is to end: each run sets its cancel flag.
    void pararPedido();

private:
    ExecucaoEmAndamento() = default;
    int m_execucoes = 0;
    int m_semCancelar = 0;
    QList<bool> m_cancelaveis; // of the runs in progress, in the order they started
    bool m_fimPedido = false;
};

inline bool execucaoEmAndamento() {
    return ExecucaoEmAndamento::instancia().ativa();
}

inline bool fimPedido() {
    return ExecucaoEmAndamento::instancia().fimPedido();
}

// What the main window says while a run holds it: "Cancelar" only where the running window has one.
QString MensagemExecucaoEmAndamento(bool comCancelar = true);

} // namespace vesko::forms
