#pragma once

#include <QString>

// Record 10: the payments of budget commitments.
namespace registropagamento {

// One row per paid order of a liquidation of the entity (COD) paid in the period (DATAINI,
// DATAFIM); the same selection serves the three years.
QString SqlREGISTRO_PAGAMENTO();

// Form of payment: 2 from an account without type, else 1 for a cheque document (2), else 3.
int FormaPagamento(bool contaSemTipo, qint64 tipoDocFinan);
// The cheque of field 12: the order's first cheque for a cheque document, "0000" otherwise and
// when there is none.
QString Cheque(bool chequeNulo, qint64 tipoDocFinan, const QString &primeiroCheque);

void Registra();

} // namespace registropagamento
