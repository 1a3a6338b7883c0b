#pragma once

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
class ExecucaoEmAndamento : public QObject {
    Q_OBJECT
public:
    static ExecucaoEmAndamento &instancia();
    bool ativa() const { return m_execucoes > 0; }
    void inicia();
    void termina();

Q_SIGNALS:
    // True when the first run starts, false when the last one ends.
    void mudou(bool ativa);

private:
    ExecucaoEmAndamento() = default;
    int m_execucoes = 0;
};

inline bool execucaoEmAndamento() {
    return ExecucaoEmAndamento::instancia().ativa();
}

// What the main window says while a run holds it.
QString MensagemExecucaoEmAndamento();

} // namespace vesko::forms
