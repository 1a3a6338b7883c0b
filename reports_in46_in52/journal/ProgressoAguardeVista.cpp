#include "reports_in46_in52/journal/ProgressoAguardeVista.h"

#include "platform/ui/ProgressBar.h"
#include "shell/main/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>

ProgressoAguardeVista::~ProgressoAguardeVista() {
    delete m_janela.data();
}

void ProgressoAguardeVista::Progresso(const QString &comando, int contador, const QString &texto, bool passo) {
    if (comando == QLatin1String("INICIA")) {
        delete m_janela.data();
        m_janela = new TfrmAguardeVista(QApplication::activeWindow());
        frmAguardeVista = m_janela;
        m_janela->show();
        m_janela->repaint();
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
        m_janela->repaint();
    } else if (comando == QLatin1String("FINALIZA")) {
        m_janela->repaint();
        m_janela->close();
        delete m_janela.data();
    }
}
