#pragma once

#include <QString>

// Records 5 (liquidation) and 6 (its expense nature) of the record file.
namespace registroliquidacao {

// Both halves, budget and unprocessed carried-over commitments, with their own entity and period
// (COD1, DATAINI1, DATAFIM1; COD2, DATAINI2, DATAFIM2).
QString SqlREGISTRO_LIQUIDACAO();

// The document kind and number of a liquidation: an invoice beats a contract.
struct Documento {
    int tipo = 10;
    QString numero;
};
struct DadosDocumento {
    bool temNota = false;
    QString nota;
    QString contrato, gantor, grupo, elemento, balcoTce;
    qint64 numsub = 0, nempg = 0;
};
Documento TipoDocumento(const DadosDocumento &d);

void Registra();

} // namespace registroliquidacao
