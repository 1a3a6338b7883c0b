#pragma once

#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesko::report {
class ReportDataSource;
}

// The IN 52/2017 statements that the hub writes straight from the accounting database, with no form:
// D002A, D002B, D006, D011, CAM02 and CAM03. They all have one shape (the settings record, one or
// more statements whose rows become records, a placeholder when none has a row, the file put in place,
// then the success message), so each member is a row of one table and one data module runs them.

// How a record's field is formed from a column of the row.
enum class FormaCampo {
    Texto,         // as stored
    Codigo,        // a code as stored, without the blanks a fixed-width column pads it with
    Inteiro,       // decimal digits
    Valor,         // an amount, decimal comma, at least two decimals; none is 0,00
    Data,          // dd/mm/yyyy, whatever the column's time of day
    CodigoReceita, // an eight-digit revenue code cut 1.1.1.1.22.3.4
    Documento,     // a CNPJ; the court takes "00000000000000" for a party without one
    Constante,     // the text given in place of a column
};

struct CampoCalculado {
    QString coluna; // the column's name in the row (the literal for Constante)
    FormaCampo forma;
};

// One statement of a member: its rows are written in the statement's order. A member whose rows the
// program computes (CAM03) has a part without SQL.
struct ParteCalculada {
    QString sql;
    QList<CampoCalculado> campos;
};

struct MembroCalculado {
    QString codigo; // the item's code on the hub's list, which names the file
    QString classe; // the data module the hub opens
    QList<ParteCalculada> partes;
    QString placeholder; // written alone when no part has a row; empty: the file stays empty (CAM03)
    bool aviso = false;  // the success message in a warning box
    // The values its lines read that the database may lack: any missing keeps the file back.
    QList<in52::ValorExigido> exigidos;
};

const QList<MembroCalculado> &MembrosCalculadosIN52();
// Raises vesko::Error for a code that is not one of them.
const MembroCalculado &MembroCalculadoDoCodigo(const QString &codigo);

// The record of the row where the source stands.
QStringList CamposDoRegistro(const QList<CampoCalculado> &campos,
                             const vesko::report::ReportDataSource &linha);
