#pragma once

#include "platform/sys/Currency.h"

#include <QDate>
#include <QString>

#include <initializer_list>

// The value formats of the SINC layout files, said once for every layout and year. Every value
// then goes through the element line of SincXmlFile (escaping, UTF-8).
namespace SincFormato {

// code(n): FormataCodigo to n characters (a longer code is never cut; blanks around it are not
// part of it); an empty or blank code gives the empty text, never n zeros: the element is then
// written empty and named (SincWriterShell::ElementoVazio).
QString codigo(const QString &valor, int n);
// A number or an account to n digits, zeros before it (never cut, nothing else removed); an empty or
// blank one stays empty, never n zeros.
QString completa(const QString &valor, int n);
// A number the court reads with the exercise after it ("0000012" "2025"): empty when the number
// is missing, never zeros before the year alone.
QString comExercicio(const QString &numero, int n, const QString &exercicio);
// A code made of several codes joined (a nature: category, group, modality, element): the empty
// text when any of them is empty or blank, never a shorter code.
QString codigoDePartes(std::initializer_list<QString> partes);
// A free text the layout writes as stored (an address, an e-mail, a name): a text of blanks alone
// is written empty, never as the blanks; any other text stays as it is.
QString comoGuardado(const QString &valor);
// text(n): NormalizaTexto, RetiraQuebraLinha, then the first n characters.
QString texto(const QString &valor, int n);
// Two decimals with a point, no thousands separator; a negative amount keeps its minus sign.
QString valor(vesko::Currency valor);
// The same for the absolute amount: the sign travels in another element, or nowhere
// (-1234.5 gives "1234.50").
QString valorAbsoluto(vesko::Currency valor);
// A payment's instalment, "NN/TT": its sub-commitment and the commitment's number of them, each cut
// or padded with zeros to two; empty when either is missing (never "01/00" or "/12").
QString parcela(const QString &numsub, const QString &parcelas);
// "YYYY-MM-DD"; a null date gives the empty text (the element is named, never 1899-12-30).
QString data(const QDate &data);
// A valid date's digits as "yyyy" separador "MM" separador "dd" ("20251103" with no separator).
QString digitosDaData(const QDate &data, QStringView separador);

// The creditor's document for the court: INSMF through NormalizaTexto and RetiraAcentos, then
// code(14) for a CNPJ (kind "01") and code(11) for any other kind; empty when the creditor has no
// document (a blank one counts as none).
QString credor(const QString &insmf, const QString &codtip);

// The court's kind of fiscal document of a payment: a receipt (the liquidation's DOC "RECIBO") is
// "10" when its fiscal document's TIPODOC is one of 5, 6, 19, 20, 21, 24, 30, 43, else "09";
// otherwise by the first two characters of the note's TIPO_PB: "00", "01", "02" as they are, "06"
// "04", "07" "05", "08" "06", "13" "07", "15" "08", "16" and "17" "10", anything else "00".
// `doisDigitos` false gives the extra-budget file's one-digit form ("9", "4", "0"; "10" stays).
QString tipoNota(const QString &DOC, const QString &TIPODOC, const QString &TIPO_PB, bool doisDigitos = true);

} // namespace SincFormato
