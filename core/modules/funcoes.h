#pragma once

#include "platform/sys/Currency.h"
#include "platform/ui/DialogService.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class QTextEdit;
class QWidget;

namespace vesko::data {
class TDataSet;
}

// Shared routines of every subsystem: message dialogs, text cleaning and zero-filling for the court's
// file layouts, number and date formatting, the search-screen filter, the CPF check and the help file.
// None keeps state. "The locale" here is Portuguese (Brazil) whatever the machine says: decimal comma,
// dd/mm/yyyy.
//
// Text routines take any text (empty, long, accented, control characters) without raising; only
// ValidaCPF (a non-digit in the first nine places), ArredondaValor (a number with no text form) and
// DiasDoMes (a month out of range) raise vesko::ConversionError.

// The kinds of the typed message dialogs; each shows its own icon and caption.
enum class DialogType { Warning, Error, Information, Confirmation, Custom };
// A set of buttons; the dialog shows them in its own fixed order, whatever the order here.
using DialogButtons = QList<vesko::ui::Button>;

void Mensagem(const QString &text, DialogType type);
void MensagemComBotoes(const QString &text, DialogType type, const DialogButtons &buttons);
// The modal result: 6 for Yes, 7 for No, 1 OK, 2 Cancel... Closing the dialog without a button
// answers its cancel button (Cancel, else No, else OK).
int Pergunta(const QString &text, DialogType type, const DialogButtons &buttons,
             vesko::ui::Button defaultButton);

QString RetiraPontos(const QString &text);
// Carriage returns and line feeds removed.
QString RetiraQuebraLinha(const QString &text);
// Only the characters 0 to 9, in order.
QString SomenteNumeros(const QString &text);
// The character count times; empty for a count of 0 or less.
QString ReplicaCaractere(int count, QChar character);
// Left-padded with "0" to the length; a longer text is never cut.
QString CompletaZeros(const QString &text, int length);
// Exactly `decimals` characters after the (first) comma, adding one when there is none; never
// shortens. Always a comma: file layouts that want a point convert afterwards.
QString CompletaDecimais(const QString &text, int decimals);
// Accented letters of Portuguese (and a few more) to their bare letter; everything else unchanged.
QString RetiraAcentos(const QString &text);
// Free text for a court file: quotes, slashes, backslashes, carriage returns and hyphens out, double
// blanks halved, ordinal signs and accents out, ASCII letters upper-cased, ends trimmed.
QString NormalizaTexto(const QString &text);
// A code for a court file: points and blanks out, normalised, zero-filled to the length (never cut).
QString FormataCodigo(const QString &text, int length);

// Fixed notation with exactly `decimals` decimals (0 to 18), a decimal comma and no thousands
// separator. The number is first taken to 18 significant digits and then rounded half away from
// zero on those digits, as the suite has always printed binary amounts: 0.125 gives "0,13" while
// 1.005 (stored just below) gives "1,00". A value that rounds to zero has no minus sign. Beyond 18
// integer digits the text is scientific ("1E20"); NaN and infinities give "NAN", "INF", "-INF".
QString FormataValor(double value, int decimals);
// The same for an exact amount: no binary detour, so 2.675 gives "2,68".
QString FormataValor(vesko::Currency value, int decimals);
// An exact amount with a decimal comma and its four decimals cut back to the digits that matter,
// never fewer than `minimoDecimais` (0 to 4): 1234.5 gives "1234,5" with 0 and "1234,50" with 2; no
// comma when no decimal is left. Formed in one buffer, as court files write one on every line.
QString FormataValorExato(vesko::Currency value, int minimoDecimais);
// The same form added at the end of destino (a court file's line), without a text of its own.
void AcrescentaValorExato(QString &destino, vesko::Currency value, int minimoDecimais);
// The number as FormataValor writes it, read back; raises ConversionError for NaN and infinities.
double ArredondaValor(double value, int decimals);

// dd/mm/yyyy; an invalid date gives "00/00/0000".
QString FormataData(QDate date);
// The same for a day number (day 0 = 30/12/1899); the empty date gives "00/00/0000".
QString FormataData(double dateSerial);
// Days of the month; raises ConversionError for a month outside 1..12 or a year outside 1..9999.
int DiasDoMes(int month, int year);
// True when the text is empty or made of blanks (code 32) only; a tab is not a blank here.
bool EstaEmBranco(const QString &text);

QVariant SeEntao(bool condition, const QVariant &whenTrue, const QVariant &whenFalse);
template <typename T> T SeEntao(bool condition, T whenTrue, T whenFalse) {
    return condition ? whenTrue : whenFalse;
}

// CPF check digits of 11 digits without punctuation (characters 10 and 11 against the computed digits;
// anything after the eleventh character is not looked at). Shorter texts are invalid; a non-digit in
// the first nine characters raises ConversionError.
bool ValidaCPF(const QString &text);

// Search-screen condition: the text is split at ";", the first word must start the field and every
// later word appear anywhere in it, joined by AND; upper-cased (ASCII letters), quotes doubled:
//   MontaFiltroLike("NOME", "ana;silva") == " (UPPER(NOME) LIKE 'ANA%') AND  (UPPER(NOME) LIKE '%SILVA%')"
// The field expression is the caller's own text (a column chosen by the program, never typed).
QString MontaFiltroLike(const QString &field, const QString &search);

// The same condition with the words as bound values, for text a user typed:
//   " (UPPER(NOME) LIKE :P1) AND  (UPPER(NOME) LIKE :P2)" with P1 = "ANA%", P2 = "%SILVA%".
// Choose a prefix that no other parameter of the statement uses.
struct LikeFilter {
    QString condition;
    QList<QPair<QString, QString>> parameters; // name without the colon, value
};
LikeFilter MontaFiltroLikeParam(const QString &field, const QString &search,
                                const QString &prefix = QStringLiteral("P"));

// Opens the help file QUVA9.chm of the executable's folder with the desktop's handler. The topic
// suffix ("::/IDH_Topic1820.htm") only means something to the Windows help viewer; a desktop handler
// takes the file alone, so the topic is not passed on. A missing file shows the warning the suite
// users know. True when a handler took the file.
bool AbreAjuda(const QString &topic);

// Click-to-sort of a grid title. The first argument is not used (callers pass the grid's dataset
// twice); the work is done on the grid's dataset, and only when it is an open client dataset: the
// first click on a field orders it ascending through the index pair "idx" + field + "Asc"/"Dec",
// the next click on the same field switches direction; the cursor then goes to the first record.
// An index that cannot be built raises the dataset's error.
void OrdenaGrid(vesko::data::TDataSet *DataSet, vesko::data::TDataSet *DataSource, const QString &Campo);

// Fills a placeholder of a rich-text term ("<CIDADE>"): from the document's start, every whole-word
// occurrence is replaced by the text, which takes the occurrence's character format. An occurrence
// inside a longer word ("X<ANO>" or "<ANO>S") is no placeholder and stays; letter case is not
// compared. A line break in the text starts a new paragraph. The search goes on after each
// replacement, so a text that holds the placeholder itself is not replaced again.
void SubstituiPalavra(QTextEdit &editor, const QString &palavra, const QString &texto);

// Browse mode and edit mode of an editing form: every control the form holds is switched by its
// kind. Free-text edits, masked edits and memos are cleared in both directions; data-aware ones
// (a control with a non-empty "dataField" property) keep their text. Combo boxes lose their choice
// in browse mode. Data grids stay usable in browse mode and are locked in edit mode. Push buttons
// named "btnok" or "btncancel" are on only while editing, every other push button the other way
// round. When the form sits inside the main window (an embedded form, not a window of its own), the
// main window's commands follow too, through the hook below.
void DesabilitaEdicao(QWidget *form);
void HabilitaEdicao(QWidget *form);
// Set once by the main window: called with true when a form inside it goes into edit mode (the
// main window's menu items and buttons and the report hub's bar are then switched off) and with
// false when it goes back to browse mode. An empty hook does nothing.
void SetHookEdicao(std::function<void(bool habilitada)> hook);
