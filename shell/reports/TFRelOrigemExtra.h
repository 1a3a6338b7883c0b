#pragma once

#include "shell/reports/TFRelPagamentos.h"

#include <memory>

class TDM_RelOrigemExtra;

// Parameters of "Origem dos Pagamentos Extras": besides the entity and the period, the ranges of
// payment order ("Ordem de Pagamento") and budget commitment ("Empenho Orçamentário"), cleared at
// every showing and used only when both boxes of a range are filled.
class TFRelOrigemExtra : public TFRelPagamentos {
    Q_OBJECT

public:
    explicit TFRelOrigemExtra(QWidget *parent = nullptr);
    ~TFRelOrigemExtra() override;

    TDM_RelOrigemExtra &dm() { return *m_dm; }

    QLineEdit *edOpIni = nullptr;
    QLineEdit *edOpFinal = nullptr;
    QLineEdit *edEmpIni = nullptr;
    QLineEdit *edEmpFinal = nullptr;

    void FormShow();

protected:
    void onShow() override { FormShow(); }
    void imprime() override;

private:
    std::unique_ptr<TDM_RelOrigemExtra> m_dm;
};
