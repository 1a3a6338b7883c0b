#pragma once

#include "platform/report/Report.h"
#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/xxv/TDM_DMT25.h"
#include "reports_in09/monthly/xxv/TDM_DMT25Q3.h"
#include "reports_in09/monthly/xxv/TDmQuadroLicitacoes.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QComboBox;

// Demonstrative XXV: printing runs under the wait window.
class TFDMT25 : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFDMT25(QWidget *parent = nullptr);
    ~TFDMT25() override;
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_DMT25> m_dm;
};

// Quadro I: printing runs under the wait window.
class TFDMT25Q1 : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFDMT25Q1(QWidget *parent = nullptr);
    ~TFDMT25Q1() override;
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_DMT25Q1> m_dm;
};

// Quadro II.
class TFDMT25Q2 : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFDMT25Q2(QWidget *parent = nullptr);
    ~TFDMT25Q2() override;
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_DMT25Q2> m_dm;
};

// Quadro III: the kinds, the order and the grouping. Opened from the monthly list (`Tag` 1) it takes
// the month, the entity and the vínculo from the report hub itself; from the demonstratives list
// (`Tag` 2) the entity from `CODENT` and `NOMEENT`, for the whole year. "Alterar Layout" edits the
// dialog's own copy of the report, which printing does not use: printing reads the saved template.
class TFDMT25Q3 : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFDMT25Q3(QWidget *parent = nullptr);
    ~TFDMT25Q3() override;

    int Tag = 0;
    QString CODENT, NOMEENT;
    QCheckBox *ORC = nullptr, *EXTRA = nullptr, *RESTOS = nullptr, *CkGrup = nullptr;
    QComboBox *CHORDEM = nullptr;
    vesko::report::Report relatorio;

    void DefineCampos(const QVariantMap &c) override;
    void BtnImprimirClick() override { Imprime(); }
    void Imprime();
    void AlterarLayout1Click() override;
    void RestaurarLayoutPadro1Click() override;

    TDM_DMT25Q3 &modulo() { return *m_dm; }

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDM_DMT25Q3> m_dm;
};

// The dialog open now, or nullptr.
extern TFDMT25Q3 *FDMT25Q3;
