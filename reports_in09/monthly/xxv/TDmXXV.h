#pragma once

#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QList>
#include <QString>

// The printed norm of each member of the demonstrative XXV family.
QString NormaXXV();    // "Instrução Normativa Nº 25 de 30 de Novembro de 2011"
QString NormaQuadros(); // "Decisão Normativa Nº 019 de 05 de Dezembro de 2012"

// The data module of demonstrative XXV and its Quadros: the demonstratives' header (logo, entity,
// `Tit1`, `Tit2`) under the member's norm, the month label `LblMes`, and the template read at every
// printing, as the monthly annexes do.
class TDmXXV : public TDmDemonstrativo {
public:
    explicit TDmXXV(MembroRelatorio membro);

protected:
    // Logo, `cli` (the given name, else the installation's), the titles and the month label.
    void Cabecalhos(const QString &nomeEntidade, const QString &tit1, const QString &tit2, const QString &mes);
};

// The family's built-in layout: A4 landscape; the demonstratives' header with the norm in place of the
// instruction, the annex caption (`lbAnexo`, may be empty), `Tit1`, `cli`, `Tit2`, `LblMes`; the
// column headings (two lines each) over one detail line of the columns; the page number in the footer.
vesko::report::ReportLayout LayoutXXV(const QString &nome, const QString &norma, const QString &anexo,
                                      const QString &pipeline, const QList<ColunaAnexo> &colunas);
