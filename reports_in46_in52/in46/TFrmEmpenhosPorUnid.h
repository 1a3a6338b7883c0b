#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in46_in52/in46/TDmIN46.h"
#include "reports_in46_in52/in46/TFrmIN46.h"

class QCheckBox;
class QComboBox;

// Nº 26, the commitments of the whole year by budget unit: the commitment listing of the
// demonstratives with every commitment whose amount is not zero (annulled ones, negative, too), for
// the hub's entity and the vínculo the hub hands the form. Its template is loaded at every printing.
class TDm_EmpenhosPorUnid : public TDmIN46 {
public:
    TDm_EmpenhosPorUnid();
    vesko::report::MemoryDataSource cdsDados;
    void Imprime(const QString &ving, const QString &vinc, int ordem, bool agrupa, bool restos, bool extra,
                 bool orcamentario);
};

class TFrmEmpenhosPorUnid : public TFrmIN46 {
    Q_OBJECT

public:
    explicit TFrmEmpenhosPorUnid(QWidget *parent = nullptr);
    ~TFrmEmpenhosPorUnid() override;
    void DefineCampos(const QVariantMap &campos) override;
    void BtnImprimirClick() override;
    TDm_EmpenhosPorUnid &Dm_() { return *m_dm; }

    QString ving, vinc;
    QCheckBox *ckOrcamentario = nullptr, *ckExtra = nullptr, *ckRestos = nullptr, *ckGrup = nullptr;
    QComboBox *cboOrdem = nullptr;

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }

private:
    std::unique_ptr<TDm_EmpenhosPorUnid> m_dm;
};

// The form while it is shown (cleared when it goes).
extern TFrmEmpenhosPorUnid *FrmEmpenhosPorUnid;
