#pragma once

#include <QString>

class TDM;
namespace vesko::data {
class TDataSet;
}

// The CSV export of the planning lists (programmes with their indicators, actions with their
// targets), as the export form runs it: the checks in the order the user meets them, then the file.

// The message that stops the export, or an empty text when it may go on: a blank or missing folder,
// an empty list, a file of the same name already in the folder (an export never replaces a file the
// user may already have pasted into the court's spreadsheet).
QString VerificaExportacao(const QString &pasta, const QString &arquivoDoc, int registros);

// The folder as the form keeps it: with its trailing separator.
QString PastaComSeparador(const QString &pasta);

// Checks, then writes the list from its first row through the main data module's SaveToCSV as
// pasta + arquivoDoc + ".csv"; answers the message to show ("Registro(s) exportado(s) com
// sucesso!" when written). The list is back on its first row in any case; a failure while
// writing propagates to the caller.
QString ExportaRelatorio(TDM &dm, const QString &pasta, const QString &arquivoDoc,
                         vesko::data::TDataSet &lista, bool pontoVirgula);

namespace vesko::data {
class TFDQuery;
}

// The two lists of the export, by the entry chosen in the export list (0 and 1).
enum class ListaExportacao { ProgramasIndicadores = 0, AcoesMetas = 1 };

// "Programas e Indicadores", "Ações e Metas": the title and the file's name without extension.
QString TituloExportacao(ListaExportacao lista);

// The list's query: the multi-year plan's priority programmes with their indicators, or the plan's
// actions with their targets of the fiscal year's plan year and the amount liquidated through the
// action's allocations. The column names are the spreadsheet's (lower case).
QString SqlExportacao(ListaExportacao lista);

// Sets the query for the fiscal year (the plan values in force on 31 December of that year) with
// every value bound; the caller opens it.
void PreparaListaExportacao(vesko::data::TFDQuery &q, ListaExportacao lista, int exercicio);
