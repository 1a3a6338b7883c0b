#pragma once

#include <QString>

// The document printed for a creditor in the payment reports, chosen by the creditor's type
// (CODTIP): a person or a company ("01", "02") by its CPF or CNPJ, a state body ("10") by its
// registration in the state's accounting system, an entity of the municipality ("11") by the court's
// code of the entity, anyone else by nothing.
//
// Answers the SQL expression over the creditor's row (alias `fornecedor`, of DESFOR) and the
// entity's (alias `entidade`, of TABEMPRESA); both aliases come from the caller's fixed query text.
QString SqlDocumentoCredor(const QString &fornecedor, const QString &entidade);

// Whether a creditor's registered document passes the check digits of its kind: a company ("01")
// its CNPJ, a person ("02") its CPF, punctuation allowed. Other kinds carry no such number and pass.
// The court refuses a commitment whose creditor document is no valid number, so the generators
// list the record for correction.
bool DocumentoCredorValido(const QString &documento, const QString &codtip);
