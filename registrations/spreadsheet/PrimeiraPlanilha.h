#pragma once

#include "platform/sys/Errors.h"

#include <QString>
#include <QStringList>

#include <vector>

// A workbook that cannot be read as one (damaged, not a workbook, no sheet).
class PlanilhaIlegivel : public vesko::Error {
public:
    using vesko::Error::Error;
};

// The cell texts of a workbook's first sheet, read without any spreadsheet program: ".xlsx" (the
// zipped XML workbook) and ".xls" (the older binary one), told apart by the file's first bytes, not
// by its name. Rows are numbered from 1 as the sheet numbers them; a row the sheet leaves out comes
// back empty, so "the first row whose first cell is empty" means the same as on screen. A number is
// given as its shortest decimal text with the decimal comma, so a court code typed as the number
// 31900400 reads "31900400".
struct PrimeiraPlanilha {
    // The rows from 1 to the last one used; each row holds its cells from column 1 (A).
    std::vector<QStringList> linhas;

    QString celula(int linha, int coluna) const;
    int ultimaLinha() const { return int(linhas.size()); }

    static PrimeiraPlanilha le(const QString &caminho);
};

// A number cell's text: the shortest decimal form that reads back as the same number.
QString TextoDoNumero(double valor);
