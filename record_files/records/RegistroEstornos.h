#pragma once

#include <QDate>
#include <QString>

// Records 15 to 22: reinforcements and annulments of commitments, liquidation reversals, payment
// reversals and returns, and the reversals of extra-budget payments with their payment requests and
// consignments.
namespace registroestornos {

QString SqlREGISTRO_REFORCO();
QString SqlREGISTRO_ANULACAO();
QString SqlESTORNO_LIQUIDACAO();
QString SqlREGISTRO_ESTORNOPAGAMENTO();
QString SqlREGISTRO_DEVOLUCAOPAGAMENTO();
// The consignments of the reversed extra-budget payments of the period, in the id form of option 2
// on (record 21 written by the run).
QString SqlESTORNO_CONSIGNACAO_NOVO();
QString SqlESTORNO_PAGAMENTO_EXTRA();
// Per reversed order (ORDPG): its payment requests and its consignments (option 2 off).
QString SqlESTORNO_SOLICITACAO_PAGAMENTO();
QString SqlESTORNO_CONSIGNACAO_A();

// The id of a payment request, which the court's families leave open: "SOLPAG", the order year's
// last two digits and the request number in 8 digits.
QString IdSolicitacao(QDate data, qint64 numero);

void Registra();

} // namespace registroestornos
