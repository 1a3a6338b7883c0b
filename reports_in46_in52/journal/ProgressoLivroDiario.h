#pragma once

#include <QString>

// What the journal book tells the user while it numbers and writes: the wait window's four commands.
// The module speaks only through this, so a run needs no screen and a test records what it said.
class ProgressoLivroDiario {
public:
    virtual ~ProgressoLivroDiario() = default;
    // "INICIA" shows the window; "CONFIGURA" shows the label and the bar with `contador` as the
    // bar's maximum; "ATUALIZA" steps the bar when `passo` and puts a non-empty `texto` into the
    // label; "FINALIZA" closes it.
    virtual void Progresso(const QString &comando, int contador, const QString &texto, bool passo) = 0;
};

// "Atualizando 0000001 de 0001234": position and total as seven digits.
QString TextoAtualizando(int posicao, int total);
