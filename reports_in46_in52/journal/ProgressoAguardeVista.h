#pragma once

#include "reports_in46_in52/journal/ProgressoLivroDiario.h"

#include <QPointer>

class TfrmAguardeVista;

// The journal book's progress on the wait window: repainted on each change without processing other
// events, so the user cannot start anything else while the journal is being numbered.
class ProgressoAguardeVista final : public ProgressoLivroDiario {
public:
    ~ProgressoAguardeVista() override;
    void Progresso(const QString &comando, int contador, const QString &texto, bool passo) override;

private:
    QPointer<TfrmAguardeVista> m_janela;
};
