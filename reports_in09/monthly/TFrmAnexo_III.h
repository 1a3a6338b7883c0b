#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/TDm_Anexo_III.h"

#include <QDate>

#include <memory>

// "   Mensal - Anexo III": prints with the hub's period, entity, vínculo and sources of funds, then
// closes.
class TFrmAnexo_III : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_III(QWidget *parent = nullptr);
    ~TFrmAnexo_III() override;

    QDate DtIni, DtFim;
    QString Mes, codent, ving, vinc, indu, fong, fonc, fonr;

    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDm_Anexo_III> m_dm;
};

// "   Mensal - Anexo IV": the hub's period and vínculo; stays open after printing.
class TFrmAnexo_IV : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_IV(QWidget *parent = nullptr);
    ~TFrmAnexo_IV() override;

    QDate DtIni, DtFim;
    QString Mes, vinc, ving;

    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDm_Anexo_IV> m_dm;
};
