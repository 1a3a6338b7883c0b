#pragma once

#include "reports_in46_in52/journal/ProgressoLivroDiario.h"

#include <QElapsedTimer>
#include <QPointer>

class TfrmAguardeVista;

// The journal book's progress on the wait window: painted while the journal is being numbered, with
// the user's clicks and keys held back, so the user cannot start anything else meanwhile. A count that changes tens of
// thousands of times is painted at most every few hundredths of a second (the eye follows no faster)
// and always when the bar is full, so the window ends at the total; any other text is painted at once.
class ProgressoAguardeVista final : public ProgressoLivroDiario {
public:
    ~ProgressoAguardeVista() override;
    void Progresso(const QString &comando, int contador, const QString &texto, bool passo) override;

private:
    QPointer<TfrmAguardeVista> m_janela;
    QElapsedTimer m_pintura; // since the count was last painted
};
