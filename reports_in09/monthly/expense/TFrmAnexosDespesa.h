#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_IX.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_VIII.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_X.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_XI.h"

#include <QDate>

#include <memory>

class QCheckBox;

// The dialogs of the expense annexes VIII to XI: the hub's period, month, entity and vínculo; they stay
// open after printing.
class TFrmAnexo_VIII : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_VIII(QWidget *parent = nullptr);
    ~TFrmAnexo_VIII() override;
    QDate dtIni, dtFim;
    QString Mes, codEnt, Vinc, Ving;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_ANEXO_VIII> m_dm;
};

// Annex IX asks at every printing whether the summary is accumulated or of the month alone.
class TFrmAnexo_IX : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_IX(QWidget *parent = nullptr);
    ~TFrmAnexo_IX() override;
    QDate dtIni, dtFim;
    QString Mes, codEnt, Ving, Vinc;
    QCheckBox *CkGrup = nullptr;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;
    // "Acumulado", "Mes", or empty when the user cancelled.
    static QString EscolheModo();

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    QString msg;
    std::unique_ptr<TDM_ANEXO_IX> m_dm;
};

class TFrmAnexo_X : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_X(QWidget *parent = nullptr);
    ~TFrmAnexo_X() override;
    QDate DtIni, DtFim;
    QString Mes, CodEnt, Vinc, Ving;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_ANEXO_X> m_dm;
};

class TFrmAnexo_XI : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XI(QWidget *parent = nullptr);
    ~TFrmAnexo_XI() override;
    QDate dtIni, dtFim;
    QString Mes, CodEnt, NomeEnt, vinc, ving;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_ANEXO_XI> m_dm;
};
