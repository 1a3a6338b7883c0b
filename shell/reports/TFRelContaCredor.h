#pragma once

#include "shell/reports/TFRelPagamentos.h"

#include <memory>

class TDM_RelContaCredor;

// Parameters of "Conta Credor": the entity and the payment period.
class TFRelContaCredor : public TFRelPagamentos {
    Q_OBJECT

public:
    explicit TFRelContaCredor(QWidget *parent = nullptr);
    ~TFRelContaCredor() override;

    TDM_RelContaCredor &dm() { return *m_dm; }

protected:
    void imprime() override;

private:
    std::unique_ptr<TDM_RelContaCredor> m_dm;
};
