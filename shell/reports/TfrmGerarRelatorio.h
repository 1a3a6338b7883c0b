#pragma once

#include "platform/ui/TForm.h"

class QTableWidget;

// The list of CSV exports ("Exportar em CSV"), a child window of the main window: a click on an entry
// opens that export, modally, with the entry's number as its Tag.
class TfrmGerarRelatorio : public TForm {
    Q_OBJECT

public:
    explicit TfrmGerarRelatorio(QWidget *parent = nullptr);

    QTableWidget *gridRelatorios = nullptr;

    // Opens the export of the entry (0 or 1); other rows open nothing.
    void AbreExportacao(int entrada);
};
