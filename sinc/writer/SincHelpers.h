#pragma once

#include "sinc/generator/SincYear.h"

#include <QString>
#include <QStringList>

// Free routines of the SINC writer shell. The court's files carry "." as decimal separator and
// fixed-width codes; the status list shows sizes in the Portuguese (Brazil) number format.

// Every "," replaced by ".": amounts are formatted with the system's decimal comma and converted here.
QString TrocaVirgulaPorPonto(const QString &texto);

// The text's first `largura` characters, preceded by one "0" for each character that it is shorter:
// ZerosEsquerda(4, "7") is "0007", ZerosEsquerda(4, "987654") is "9876". Blanks around the text are
// not part of it; an empty or blank text stays empty, never a number of zeros: the element is then
// written empty and its record named.
QString ZerosEsquerda(int largura, const QString &texto);

// Day number of the month's last day (February of a leap year gives 29). A month outside 1..12
// raises vesko::ConversionError.
int UltimoDiaMes(int mes, int ano);

// The goal type of a commitment from its row: for a treasury source among `fontesSaude` ("1.602",
// "1.603" in 2022) "0" for the functions 08 and 10, "1" for any other; else "4" for the element 51,
// "8" for the type "AD", "5" for the classification "3.3.90.30.01", "6" for the elements 01, 03, 04,
// 05, 11, 16 and 34, and "7" for anything else, tested in this order.
QString ClassificaHistoricoEmpenho(const QString &fonteStn, const QString &funcao, const QString &elemento,
                                   const QString &catec, const QString &tpem, const QStringList &fontesSaude);

// Lines of a text file up to its end: CR LF, a lone CR and a lone LF each end a line, and a last line
// without a line end counts too, so an empty file has none. A file that cannot be opened raises
// vesko::Error naming it.
int ContaLinhasArquivo(const QString &caminho);

// The folder joined with the file name by "/", unless the folder already ends with a separator.
QString JuntaCaminho(const QString &pasta, const QString &nomeArquivo);

// The size column of the status list: bytes / 1024 rounded half up to two decimals, decimal comma,
// then " Kb". General: no trailing zeros, no thousands separator ("1,5 Kb", "2 Kb"); TwoDecimals:
// the "#,0.00" pattern ("1,50 Kb", "1.205,63 Kb").
QString TextoTamanho(qint64 bytes, SincSizeText estilo);
// The same for a file; for a file that cannot be found the number is 1 ("1 Kb", "1,00 Kb").
QString TextoTamanhoArquivo(const QString &caminho, SincSizeText estilo);

// The layouts' year tables are indexed 0 for 2023, 1 for 2024 and 2 for 2025; another year raises
// vesko::Error (its generator has writers of its own).
int IndiceAnoSinc(int ano);
