#pragma once

#include <QString>

// Record 4 of 2018: the commitments of earlier years still open, from the incorporation of 1
// January 2018 and from their balances in later periods.
namespace registroincorpora {

// Both sources of step 2 in one selection (FONTE 1: incorporated commitments, only when INCORPORA is
// 1; FONTE 2: balances); COD, ANO, DATAINI, DATAFIM.
QString SqlREGISTRO_INCORPORA();

// Characters 8-9 of the previous nature decide the object kind, then the bidding text, then a work.
QString TipoObjeto(const QString &catecAnt, const QString &licit, bool codobraNulo);

void Registra();

} // namespace registroincorpora
