#pragma once

#include <QString>

namespace vesko::data {
class TFDQuery;
}

// The current selection that the main window, the report hub and the report and file units share,
// and the signatory look-ups that report headers print. They live here, below the shell, so that
// every subsystem reads them without depending on the main window.

// Plain texts, empty at start and cleared at the program's end.
extern QString AnoExercicio; // fiscal year: QUVA.INI at connection, then the installation record's MEXER
extern QString CodEmpresa;   // code of the chosen entity (TABEMPRESA.EMPRESA); empty means all
extern QString NomeEmpresa;  // name of the chosen entity
extern QString ArquivoPDF;   // path of a report's PDF copy
extern QString ArquivoCSV;   // output file of an IN 52/2017 item
extern QString GrupoVinculo; // vínculo filters some reports read; nothing sets them
extern QString CodigoVinculo;
extern QString EmpresaArquivo; // entity the IN 52/2017 writers remember; nothing sets it

void LimpaSelecaoPrincipal();

// The look-ups run on the caller's query (its connection is the accounting database's); every value
// enters the statements as a bound parameter, and a column named by the caller is looked up among the
// columns of the row read, never joined into the statement text.

// The expense authoriser's "NOME", "CARGO" or "CPF" (any other Campo answers empty). The first
// non-blank answer wins: the entity's authoriser of the period holding `data` (dd/mm/yyyy; a text
// that is no date raises vesko::ConversionError), the budget unit's authoriser, the entity's own,
// and the installation record's name and post (it keeps no CPF).
QString Retorna_Autorizador(vesko::data::TFDQuery &Qr, const QString &Campo, const QString &data,
                            const QString &CodLo, int Entidade);

// "NOME", "CARGO" or "CPF" of the entity's "TESOUREIRO", "AUTORIDADE", "CONTADOR" or "FINANCAS": from
// the entity when it names that signatory, else from the installation record. Any other Cargo answers
// the entity's column Campo (a column the entity table lacks raises the dataset's field error).
QString Retorna_Cargo(vesko::data::TFDQuery &Qr, const QString &Cargo, const QString &Campo, int Entidade);

// "NOME", "ENDERECO" or "CNPJ" of the entity, or of the installation record for entity 0.
QString Retorna_Entidade(vesko::data::TFDQuery &Qr, const QString &Campo, int Entidade);
