#pragma once

#include "platform/ui/GridLayout.h"
#include "reports_in09/common/TDmRelatorioIN09.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include <QList>
#include <QString>
#include <QStringList>

// A column of a typed demonstrative's report: its heading (lines joined by "\n"), the field printed
// under it, the display format and the heading that stands over a run of columns ("Licitação").
struct ColunaDigitada {
    QString titulo;
    QString campo; // empty: a heading with nothing under it
    QString formato;
    QString grupo;
    double peso = 1; // share of the printable width
    bool nome = false; // a creditor's name (the lender, the contracted institution): never cut
};

// The boxes typed on the dialog above the grid and printed in the report's header, never stored.
enum class CaixasCabecalho { Nenhuma, UnidadeEnsino, Unidade, Lei };

// One typed demonstrative of annex II: who it is, its table, its grid and its report.
struct MembroDigitado {
    QString classe;  // "TFDMT11", the name the hub opens it by
    QString painel;  // the dialog's title panel, without the three leading blanks
    QString titulo;  // of the report and of the publishing
    QString numero;  // "Demonstrativo Nº 11"
    QString modelo;  // "T11.RTM"
    QString pdf;     // "VESKO_ANX11_ANUAL.PDF"
    QString sigla;   // "ANX11"
    DefinicaoTabela tabela;
    QList<vesko::ui::GridColumn> grade; // shown columns in order, with their titles
    QString mascaraData;                // edit mask of the grid's date column (XXIII)
    QString formatoGrade;               // display format of the grid's VALOR column (XXIII)
    QList<ColunaDigitada> colunas;
    QStringList notas;       // footnotes under the grid
    QString linhaAcima;      // a line above the headings (XVI)
    QString grupoPor;        // XIV: a group heading where NIVEL changes
    bool totalValor = false; // XXIII: the sum of VALOR at the end
    bool paisagem = false;
    CaixasCabecalho caixas = CaixasCabecalho::Nenhuma;

    // "VID-UZ Anx" + the code's number and letter + " Anual - " + the title.
    QString tituloPublicacao() const;
    MembroRelatorio relatorio() const;
};

// The fifteen members XI to XXIII, in the hub's order.
const QList<MembroDigitado> &MembrosDigitados();
// The member opened by that class name; nullptr when none.
const MembroDigitado *MembroDigitadoPorClasse(const QString &classe);
