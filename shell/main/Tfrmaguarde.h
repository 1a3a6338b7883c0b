#pragma once

#include "platform/ui/TForm.h"

class QLabel;

// The small "Aguarde..." window shown while a report is being calculated: the caller creates it,
// shows it, lets it paint (repaint()), runs the report and frees it. Label1 carries the text a caller
// may change.
class Tfrmaguarde : public TForm {
    Q_OBJECT

public:
    explicit Tfrmaguarde(QWidget *parent = nullptr);
    ~Tfrmaguarde() override;

    QLabel *Label1 = nullptr; // "Calculando Relatório"
    QLabel *Label2 = nullptr; // "Aguarde..."

protected:
    void onShow() override;
};

// The instance callers create as the global one, or nullptr.
extern Tfrmaguarde *frmaguarde;
