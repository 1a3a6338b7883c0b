#pragma once

#include "platform/sys/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The forms in which the court's 2018-2020 record file writes its values and the identifiers that
// several records carry. Every writer goes through these, so one record never writes an amount or a
// date differently from another. The forms are fixed to the Brazilian ones (decimal comma,
// day/month/year) whatever the machine says.
namespace registros {

// An amount: its exact decimals, trailing zeros dropped, then at least two decimals ("5" gives
// "5,00", "0,125" stays). No rounding to cents, no thousands separator.
QString Valor(vesko::Currency valor);
// An amount as the dataset renders it: the exact decimals without trailing zeros and without added
// ones ("12,5", "100").
QString ValorComoTexto(vesko::Currency valor);
// Every CR and LF removed.
QString SemQuebra(const QString &texto);
// Every CR LF pair made one blank (a lone CR or LF stays for the field's own rule).
QString Historico(const QString &texto);
// Leading and trailing blanks removed.
QString Aparado(const QString &texto);
// Only the digits (document numbers).
QString Digitos(const QString &texto);
// Left-padded with "0" to the length; a longer code is written whole.
QString Zeros(const QString &texto, int tamanho);
// Decimal digits, minus sign when negative, no leading zeros.
QString Inteiro(qint64 valor);
// "dd/mm/yyyy", with " hh:mm:ss" after a blank when the time of day is not midnight; empty for an
// invalid date.
QString Data(const QDateTime &valor);
QString Data(QDate valor);
// Valor(), Data() and Inteiro() added at the end of destino (a line of the file), without a text of
// their own: a run writes several on each of its hundreds of thousands of lines.
void AcrescentaValor(QString &destino, vesko::Currency valor);
void AcrescentaData(QString &destino, const QDateTime &valor);
void AcrescentaData(QString &destino, QDate valor);
void AcrescentaInteiro(QString &destino, qint64 valor);

// The identifier families: yy is the last two digits of the date's year; each number is left-padded
// to its width and a longer one keeps only its last digits of that width.
QString Numero(qint64 numero, int largura);
QString IdEmpenho(QDate data, qint64 numero);                          // NEyy + 8
QString IdEmpenhoIncorporado(QDate data, qint64 numero, qint64 ficha); // EMPINCyy + 8 + sheet
QString IdLiquidacao(QDate data, qint64 pkemp, qint64 numero);        // LQyy + 5 + 3
QString IdPagamento(QDate data, qint64 sequencia);                     // PAGyy + 8
QString IdPagamentoExtra(QDate data, qint64 sequencia, qint64 segundo); // PAGEXTyy + 6 + 6
QString IdConsignacao(QDate data, qint64 numero);                      // CONSyy + 8
QString IdArrecadacao(QDate data, qint64 numero);                      // ARRECyy + 8
// kind 1 between accounts, 2 between entities
QString IdTransferencia(QDate data, int tipo, qint64 numero);          // TRANSFyy + kind + 7
// The older liquidation id of option 1: the first nine characters, "0", then characters 10 to 12
// (the liquidation number takes four digits). Only a 12-character id changes.
QString LiquidacaoAntiga(const QString &liquidacao);

} // namespace registros
