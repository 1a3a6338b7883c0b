#pragma once

#include "platform/db/Value.h"

#include <QString>

// The value formats of the SINC layout files, said once. Every value then goes through the element
// line of SincXmlFile (escaping, UTF-8).
namespace SincFormato {

// code(n): FormataCodigo to n characters (a longer code is never cut; empty gives n zeros).
QString codigo(const QString &valor, int n);
// text(n): NormalizaTexto, RetiraQuebraLinha, then the first n characters.
QString texto(const QString &valor, int n);
// Two decimals with a point, no thousands separator; a negative amount keeps its minus sign.
QString valor(const vesko::db::Value &valor);
// The same for the absolute amount: the sign travels in another element, or nowhere.
QString valorAbsoluto(const vesko::db::Value &valor);
// "YYYY-MM-DD"; a NULL date is day zero of the date type, 1899-12-30.
QString data(const vesko::db::Value &valor);

} // namespace SincFormato
