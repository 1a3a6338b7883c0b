/*
 * Declares three dialogs of the same shape: public fields filled from the hub's map, a print
 * button that sends them on, and a data module the dialog owns. The base class reaches that module
 * through dm().
 */
#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/TDmAnexoInstrumento.h"

#include <QDate>

#include <memory>

// The dialogs of annexes V, VI and VII: the hub's period, month, entity and vínculo; they stay open
// after printing.
class TFrmAnexo_V : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_V(QWidget *parent = nullptr);
    ~TFrmAnexo_V() override;
    QDate DtIni, DtFim;
    QString Mes, codent, ving, vinc;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    // Gives the base class the module as its common type; the reference is good only while the
    // dialog lives.
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_Anexo_V> m_dm;
};

class TFrmAnexo_VI : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_VI(QWidget *parent = nullptr);
    ~TFrmAnexo_VI() override;
    QDate DtIni, DtFim;
    // No entity field here, unlike the other two dialogs.
    QString Mes, Vinc, Ving;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_ANEXO_VI> m_dm;
};

class TFrmAnexo_VII : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_VII(QWidget *parent = nullptr);
    ~TFrmAnexo_VII() override;
    QDate DtIni, DtFim;
    QString Mes, codent, nomeent, Vinc, Ving;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    // Built with the dialog and destroyed with it, so one module serves repeated printings.
    std::unique_ptr<TDM_ANEXO_VII> m_dm;
};
