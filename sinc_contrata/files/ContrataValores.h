#pragma once

#include "platform/sys/Currency.h"
#include "sinc_contrata/files/ContrataArquivo.h"

#include <QString>

#include <optional>

// Values the SINC-Contrata layouts compute alike from a row.
namespace ContrataValores {

// The object of a procedure: without line breaks, normalised and without accents; "NAO INFORMADO"
// when nothing is left.
QString objeto(const QString &texto);
// The national portal's control number: kept when the row already holds one (10 characters or more),
// otherwise the entity's CNPJ digits, the kind mark ("-1-" procurement, "-2-" contract), the sequence
// as code 6, "/" and the year as code 4.
QString pncp(const QString &cgc, const QString &sequencial, const QString &ano, const QString &marca,
             bool mantemCompleto = true);
// The kinds the procedure's data entry exempts from a publication date, a judging criterion, a
// realisation date and an estimated value (waiver, unenforceability, accreditation, adhesion): the
// files write those members empty for them, and name them missing for every other kind.
bool isento(const QString &tipo);
// The leading whole number of a text ("0012/24" gives 12); nullopt when the part before "/" is no
// whole number.
std::optional<qint64> numeroAntesDaBarra(const QString &texto);

} // namespace ContrataValores

namespace ContrataValores {

// The court's term kind of a contract amendment from the contract module's TIPO_TCE, and whether that
// kind changes the contract's value (the amendment's value then adds to the contract's).
int tipoTermoContrato(const QString &tipoTce);
bool alteraValorContrato(const QString &tipoTce);
// The court's term kind of an agreement amendment from its tipo_aditivo and its value.
int tipoTermoConvenio(const QString &tipoAditivo, vesko::Currency valor);
// A coordinate as stored, a signed decimal without the column's trailing zeros ("-2.530100" gives
// "-2.5301", "-44.300000" gives "-44.3").
QString coordenada(const QString &texto);

} // namespace ContrataValores
