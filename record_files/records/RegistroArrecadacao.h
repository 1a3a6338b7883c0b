#pragma once

#include <QString>

// Records 12 (a revenue entry collected) and 13 (the natures it was split into).
namespace registroarrecadacao {

// The entity's (COD) revenue entries of the fiscal year booked in the period (DATAINI, DATAFIM):
// budget allocations, positive amounts or deductions, no entry of a transfer between entities nor
// of a discounted commitment; by revenue code, then date. The same selection serves the three years.
QString SqlARRECADACAO_RECEITA();
// The items of one entry (NLANC): one row per revenue nature of the entry (the entries sharing its
// number), with creditor, agreement, investment kind, sources and, for a consignment entry, the
// liquidation or commitment it was withheld from.
QString SqlITEM_RECEITA();
// The entity's unadjusted ISS and IRRF entries of the period (2019/2020 check).
QString SqlISS_IRRF();

// Agreement natures carry the agreement's court code and instalment (fields 10-11).
bool NaturezaConvenio(const QString &natureza);

void Registra();

} // namespace registroarrecadacao
