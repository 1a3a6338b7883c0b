#pragma once

#include "reports_in09/typed/TTabelaDigitada.h"

#include <QList>
#include <QString>

// The IN 52/2017 items whose rows the user types: what each keeps (its typed table's file and
// fields with the grid's titles), how its statement file is written (record order, the fields
// normalised, the literal of an empty table) and what its screen shows. One form and one data
// module serve every member; the differences are this table.

namespace in52 {

struct CampoMembro {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0; // characters of the text kinds
    QString titulo;  // the grid's column title; empty: the field's name
    QString mascara; // the entry mask the cell is typed through (its characters are stored)
};

struct CampoRegistro {
    QString nome;
    bool normalizado = false; // through NormalizaTexto
};

// How a member keeps its table: one for the whole municipality, or one per budget unit or entity
// plus the consolidated one, with the screen's entity choice.
enum class PorEntidade { Nao, CAM21, CAM22, CAM23, CAM24, BO05 };

struct MembroIN52 {
    QString codigo;      // "CAM04": the hub's code and the statement file's name
    QString classe;      // "TFrmCAM04": the form the hub opens
    QString titulo;      // the title panel, as the court's item reads
    QString arquivo;     // the table file ("CAM04.XML"); per entity: the consolidated one
    QList<CampoMembro> campos;
    QList<CampoRegistro> registro;
    QString placeholder; // the file of an empty table
    bool captionTCE = false;   // window caption "TCE MA"
    bool retiraQuebras = false; // every field loses its CR LF pairs before anything else (CAM10)
    bool salvaAntes = false;    // the table is saved to its file before the statement (D016)
    PorEntidade porEntidade = PorEntidade::Nao;

    bool temImportacao() const { return porEntidade == PorEntidade::CAM22 || porEntidade == PorEntidade::CAM23; }
    DefinicaoTabela definicao(const QString &codigoEntidade = {}) const;
};

// Every member, in the order of the hub's list.
const QList<MembroIN52> &MembrosIN52();
// The member of a code or of a form class; nullptr when none.
const MembroIN52 *MembroDoCodigo(const QString &codigo);
const MembroIN52 *MembroDaClasse(const QString &classe);

} // namespace in52
