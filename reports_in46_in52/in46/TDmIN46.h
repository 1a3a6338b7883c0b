#pragma once

#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QString>

// The data module of an IN 46/2017 demonstrative: the installation record and the logo with their
// pipelines, the report with the family's heading, and the layout menu of the report conventions.
// None of them keeps a PDF copy or offers publishing: printing is the screen preview. The template
// is loaded only by "Alterar Layout" (nº 26 loads it at every printing, through AplicaModelo).
class TDmIN46 : public TDmDemonstrativo {
public:
    // `modelo` the template file ("46_02.RTM").
    explicit TDmIN46(const QString &modelo);

    // The logo as the logo table says, `cli` when the layout has it, and the preview of the layout the
    // module holds.
    void Visualiza();

    // The template file of a member: "46_" + its number in two digits + ".RTM" (nº 3 keeps "T03.RTM").
    static QString ModeloDoNumero(int numero);
    // The filter list of the members: entity, vínculo group and code on the columns of the aliases
    // given, each value bound.
    static FiltroRelatorio Filtro(const QString &aliasEntidade, const QString &aliasVinculo, const QString &CodEnt,
                                  const QString &VinG, const QString &VinC);
};

// The family's heading in the page header band: the logo (`ppDBImage1`, hidden until the logo table
// says "S"), `Tit` "Instrução Normativa- TCE/MA Nº 046/2017", the page with the page count, `Tit1`
// with the statement's title, `cli` (the header name, empty unless the member sets it) and `Tit2`
// "Demonstrativo Nº" and the number. The band ends at CabecalhoIN46 millimetres.
vesko::report::ReportLayout LayoutIN46(const QString &nome, int numero, const QString &tit1,
                                       vesko::report::Orientation orientacao = vesko::report::Orientation::Portrait);
constexpr double CabecalhoIN46 = 36;

// Column headings in the page header under the heading and one data field per column in the detail;
// amounts right-aligned with `formato`. Answers the x of each column.
struct ColunaIN46 {
    QString titulo;
    QString campo;
    double largura;
    bool valor = false;
};
void ColunasIN46(vesko::report::ReportLayout &layout, const QList<ColunaIN46> &colunas,
                 const QString &formato = QStringLiteral("#,0.00;-#,0.00"));
