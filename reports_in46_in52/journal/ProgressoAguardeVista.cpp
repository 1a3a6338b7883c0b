/*
 * Turns the progress commands into calls on one wait window, created by INICIA and deleted by
 * FINALIZA. The guarded pointer is null outside that span, so the other commands then do nothing.
 * Label and bar keep their new values even when a paint is skipped.
 */
#include "reports_in46_in52/journal/ProgressoAguardeVista.h"

#include "platform/ui/PaintNow.h"
#include "platform/ui/ProgressBar.h"
#include "shell/main/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>

namespace {
const qint64 kIntervaloMs = 40;
}

ProgressoAguardeVista::~ProgressoAguardeVista() {
    delete m_janela.data();
}

void ProgressoAguardeVista::Progresso(const QString &comando, int contador, const QString &texto, bool passo) {
    if (comando == QLatin1String("INICIA")) {
        // A repeated INICIA replaces the window still open; with none open, deleting null does
        // nothing.
        delete m_janela.data();
        m_janela = new TfrmAguardeVista(QApplication::activeWindow());
        frmAguardeVista = m_janela;
        m_janela->show();
        vesko::ui::paintNow(m_janela);
        return;
    }
    if (!m_janela)
        return;
    if (comando == QLatin1String("CONFIGURA")) {
        m_janela->Lmens1->setVisible(true);
        m_janela->Progress->setVisible(true);
        m_janela->Progress->setStep(1);
        m_janela->Progress->setPartsComplete(0);
        m_janela->Progress->setTotalParts(contador);
    } else if (comando == QLatin1String("ATUALIZA")) {
        m_janela->Lmens1->setVisible(true);
        if (passo)
            m_janela->Progress->stepIt();
        if (texto.isEmpty())
            return;
        m_janela->Lmens1->setText(texto);
        const bool contagem = texto.startsWith(QLatin1String("Atualizando"));
        const bool cheia = m_janela->Progress->partsComplete() >= m_janela->Progress->totalParts();
        // The label is already set, so skipping costs only a paint: a count 20 ms after the last
        // one waits, at 40 ms it is painted.
        if (contagem && !cheia && m_pintura.isValid() && m_pintura.elapsed() < kIntervaloMs)
            return;
        vesko::ui::paintNow(m_janela);
        m_pintura.start();
    } else if (comando == QLatin1String("FINALIZA")) {
        // Shows a last text whose paint was skipped before the window goes.
        vesko::ui::paintNow(m_janela);
        m_janela->close();
        delete m_janela.data();
    }
}
