#pragma once

#include "pcasp/IPCASP.h"

#include <QString>
#include <QStringList>

class TPCASP;

// The source complements that may go with a source-of-funds code in a fiscal year, as the treasury's
// tables admit them: a caption list and a code list in step, the not-applicable entry "0" first where
// a rule opens with it.
namespace pcasp {

struct Complementos {
    QStringList legendas;
    QStringList codigos;
    bool resultado = false; // some rule besides the not-applicable entry gave codes
};

// The rules alone, for an expense ("D") or a revenue ("R"), in the fiscal year `ano` of state `uf`.
Complementos RegrasComplementosFonte(const QString &uf, int ano, const QString &Fonte,
                                     const QString &DespesaReceita, const QString &Funcao,
                                     const QString &NaturezaReceita, int TipoEntidade);
Complementos RegrasComplementosFonteGeral(int ano, const QString &Fonte, int TipoEntidade);

// The operations: the rules, then the lists loaded into the control. An empty or dots-only source
// touches nothing; any error (a fiscal year that is not a whole number) answers false.
bool ComplementosFonte(TPCASP &motor, PCASPLista *Controle, const QString &Fonte,
                       const QString &DespesaReceita, const QString &Funcao, const QString &NaturezaReceita,
                       int TipoEntidade);
bool ComplementosFonteGeral(TPCASP &motor, PCASPLista *Controle, const QString &Fonte, int TipoEntidade);

} // namespace pcasp
