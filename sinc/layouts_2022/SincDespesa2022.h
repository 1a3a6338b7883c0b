#pragma once

#include <QString>
#include <QStringList>

class SincConsulta;

// What the 2022 commitment, liquidation and payment files share: the payroll class of the court's
// classification (digits only), the record's CNPJ, and the two derived codes of a liquidation.
namespace sincdespesa2022 {

// The 13 payroll prefixes.
const QStringList &PrefixosFolha();
bool Folha(const QString &codTce);
// The class over a SQL expression of the classification (a fixed text, never input): the prefixes
// with LIKE joined by OR, or (folha false) with NOT LIKE joined by AND.
QString ClasseFolhaSql(const QString &codTce, bool folha);
// CNPJUG: the entity's own CGC (alias E) when its TIPO is 2, else the installation record's.
QString CnpjUgSql();
// Characters 7 and 8 of the classification's digits; "00" when there are none.
QString SubElemento(const QString &codTce);
// "O" for a sum of 0 or more, "X" for a negative one.
QString TipoMovimento(const SincConsulta &q, QStringView campo);

} // namespace sincdespesa2022
