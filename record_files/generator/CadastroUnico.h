#pragma once

#include <QString>

namespace registros {

// The first row (smallest `chave`) of a register that meets `condicao` (with %1 for the candidate
// row's alias), joined under `alias` (LEFT JOIN when `opcional`). The suite lets a unit, a creditor,
// a contract, an agreement or a budget line be stored twice under one code; joined by the code alone
// each copy would repeat the commitment, payment or revenue row and the court would read its amount
// twice.
QString PrimeiraQue(const QString &tabela, const QString &alias, const QString &chave, const QString &condicao,
                    bool opcional);

} // namespace registros
