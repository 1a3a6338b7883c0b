#pragma once

#include <QString>

// Records 23 (a revenue entry reversed in full), 24 (reduced by an annulment) and 25 (revenue paid
// back, 2019/2020).
namespace registroestornoreceita {

// The entity's revenue reversals of the period with the entry they correct: its number, date and
// amount (2019/2020); in 2018 the entry as the reversal names it (origin 1) and as the bank document
// finds it (origin 2), VAREC1 the corrected entry's amount and VAREC2 the reversal's.
QString SqlESTORNO_ARRECADACAO(int ano);
QString SqlRESTITUICAO_RECEITA();

// "ARREC", the year digits of the entry's date text (characters 9 and 10 of dd/mm/yyyy) and the
// entry's number in 8 digits.
QString IdArrecadacaoEstornada(const QString &dataTexto, const QString &numero);

void Registra();

} // namespace registroestornoreceita
