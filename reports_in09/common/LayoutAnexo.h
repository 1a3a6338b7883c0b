#pragma once

#include "platform/report/ReportLayout.h"

#include <QList>
#include <QString>

// The built-in layout of a monthly annex: the entity (`cli`), the fixed caption (`Tit`, "ANEXO III")
// and the run-time title (`Tit2`) in the page header over the column headings, one detail line of
// data fields, the summary band with "TOTAIS", and the footer with the company and "Página x de y".
// Letter paper, as the court's forms were drawn.
struct ColunaAnexo {
    QString titulo1; // heading, first line
    QString titulo2; // heading, second line (may be empty)
    QString campo;   // field of the report's pipeline
    double largura;  // millimetres
    bool valor = false; // amount: right-aligned, "#,0.00;-#,0.00"
    int vao = 1;        // columns the first heading line spans ("Arrecadação" over two)
};

vesko::report::ReportLayout LayoutAnexoMensal(const QString &nome, const QString &tit, const QString &pipeline,
                                              const QList<ColunaAnexo> &colunas);

// The summary's "TOTAIS" with one label per amount column from `primeira` on, named as given
// (filled by the print routine), under their columns.
void TotaisAnexo(vesko::report::ReportLayout &layout, const QList<ColunaAnexo> &colunas, int primeira,
                 const QStringList &rotulos);

// The left edge of column `indice` (millimetres from the margin).
double PosicaoColuna(const QList<ColunaAnexo> &colunas, int indice);
// How far a column's heading and text stand in from its left edge: a left-aligned column right after
// an amount column would otherwise read as one with the amount's heading ("Vl. Pago OB").
double RecuoColuna(const QList<ColunaAnexo> &colunas, int indice);
// The sums of the amount columns in a group footer or the summary, named `prefixo` + field, at `y`.
void SomasAnexo(vesko::report::Band &band, const QList<ColunaAnexo> &colunas, const QString &prefixo, double y = 1);
// A group on `campo` whose header shows `rotulo` and the fields given (code, name) and whose footer
// shows `total` and the sums of the amount columns.
vesko::report::Group &GrupoAnexo(vesko::report::ReportLayout &layout, const QString &nome, const QString &campo,
                                 const QString &rotulo, const QStringList &camposCabecalho, const QString &total,
                                 const QList<ColunaAnexo> &colunas);

// The empty-period variable `ppVariable1` in the summary band.
void SemMovimentoAnexo(vesko::report::ReportLayout &layout);

// "#,0.00;-#,0.00" with its Portuguese separators, as the summary labels print their totals.
QString FormataTotal(const QVariant &valor);
