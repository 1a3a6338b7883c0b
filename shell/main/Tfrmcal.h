#pragma once

#include "platform/ui/TForm.h"

class QLabel;

// The borderless "Calculando" window the report hub shows, without modality, while the financial trial
// balance (annex XII) is calculated: created, shown and painted before the annex's dialog, closed and
// freed after it.
class Tfrmcal : public TForm {
    Q_OBJECT

public:
    explicit Tfrmcal(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // "Aguarde..."
    QLabel *Label2 = nullptr; // "Calculando"

protected:
    void onShow() override;
};
