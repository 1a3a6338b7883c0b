#pragma once

#include <QString>
#include <QVariant>

class TPCASP;

// The information complements of the national treasury's balance matrix (MSC): select items each
// followed by a comma ("S"), the joins they need ("L") and grouping items each preceded by a comma
// ("G"), so that a caller puts them beside its own items.
namespace pcasp {

QVariant CamposMSC(TPCASP &motor, int Tipo, const QString &TipoRetorno);
// From 2022, over the journal's combined source code FONRO; also the field names ("A").
QVariant CamposMSCFonro(TPCASP &motor, int Tipo, const QString &TipoRetorno);

} // namespace pcasp
