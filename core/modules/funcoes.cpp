/*
 * Gathers the helpers that forms and report writers share: typed message dialogs, text and number
 * formatting, CPF checking, LIKE filters, grid sorting and the switch of a form between browsing
 * and editing. Most routines are pure functions of their arguments; the one state kept between
 * calls is the hook set by SetHookEdicao, which ajustaEdicao calls after walking a form's
 * controls. The dialog routines all pass through showTyped. Text codes go through NormalizaTexto,
 * while floating-point values are turned into decimal digits, rounded there and written with a
 * decimal comma.
 */
#include "core/modules/funcoes.h"

#include "core/components/DateSerial.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/DataSetGrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using vesko::ui::Button;

namespace {

// --- messages -------------------------------------------------------------------------------------

vesko::ui::Icon iconOf(DialogType type) {
    switch (type) {
    case DialogType::Warning:
        return vesko::ui::Icon::Warning;
    case DialogType::Error:
        return vesko::ui::Icon::Error;
    case DialogType::Information:
        return vesko::ui::Icon::Information;
    case DialogType::Confirmation:
        return vesko::ui::Icon::Question;
    case DialogType::Custom:
        break;
    }
    return vesko::ui::Icon::None;
}

QString captionOf(DialogType type) {
    switch (type) {
    case DialogType::Warning:
        return QStringLiteral("Aviso");
    case DialogType::Error:
        return QStringLiteral("Erro");
    case DialogType::Information:
        return QStringLiteral("Informação");
    case DialogType::Confirmation:
        return QStringLiteral("Confirmação");
    case DialogType::Custom:
        break;
    }
    return QCoreApplication::applicationName();
}

// The dialog lays its buttons out in one fixed order, like the message dialogs the users know.
DialogButtons ordered(const DialogButtons &buttons) {
    static const Button order[] = {Button::Yes,     Button::No,       Button::Ok,     Button::Cancel,
                                   Button::Abort,   Button::Retry,    Button::Ignore, Button::All,
                                   Button::NoToAll, Button::YesToAll, Button::Help,   Button::Close};
    // Walking the table, not the caller's list, sets the order: Cancel and Yes come out as Yes,
    // Cancel. An empty result becomes Ok alone, so the dialog has a button to close it.
    DialogButtons out;
    for (const Button b : order)
        if (buttons.contains(b))
            out << b;
    return out.isEmpty() ? DialogButtons{Button::Ok} : out;
}

// The button Enter should press when the caller names none, or one that is not shown. Yes and No
// give Yes; Abort and Ignore give None.
Button implicitDefault(const DialogButtons &buttons) {
    for (const Button b : {Button::Ok, Button::Yes, Button::Retry})
        if (buttons.contains(b))
            return b;
    return Button::None;
}

// The answer for a dialog closed without pressing a button. It prefers the one that declines; Ok
// is the last resort and is answered even if it was not shown.
Button cancelButton(const DialogButtons &buttons) {
    if (buttons.contains(Button::Cancel))
        return Button::Cancel;
    if (buttons.contains(Button::No))
        return Button::No;
    return Button::Ok;
}

Button showTyped(const QString &text, DialogType type, const DialogButtons &buttons, Button defaultButton) {
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::TypedDialog;
    m.caption = captionOf(type);
    m.text = text;
    m.icon = iconOf(type);
    m.buttons = ordered(buttons);
    // The default is looked up in the ordered list, so it must be set after m.buttons.
    m.defaultButton = m.buttons.contains(defaultButton) ? defaultButton : implicitDefault(m.buttons);
    const Button pressed = vesko::ui::dialogs().show(m);
    return pressed == Button::None ? cancelButton(m.buttons) : pressed;
}

// --- text -----------------------------------------------------------------------------------------

// Upper case of a to z only: the court's layouts were defined on ASCII, and letters such as "ç" are
// handled (or kept) by the routines that call this.
QString upperAscii(QString s) {
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}

// Trims every character up to code 32 at both ends, control characters included.
QString trimLow(const QString &s) {
    // The b < e and e > b tests let a text made only of blanks end as an empty string instead of
    // running past its ends.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// QChar::isDigit would also accept the digits of other scripts, whose codes do not give their
// value when '0' is subtracted, as ValidaCPF does.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// --- numbers --------------------------------------------------------------------------------------

struct DecimalDigits {
    bool negative = false;
    std::string digits; // most significant first
    // The value reads as 0.digits times ten to this power: 1234.5 has 4, 0.5 has 0 and 0.05 has
    // -1.
    int intDigits = 0;  // digits before the decimal point (may be zero or negative)
};

// The value to 18 significant digits, correctly rounded from its binary form.
DecimalDigits toDigits(double value) {
    DecimalDigits d;
    char buf[48];
    // One digit before the point and 17 after it make the 18. 1234.5 prints as
    // 1.23450000000000000e+03, so the exponent 3 gives intDigits 4. Only digits are collected, so
    // the separator the C locale prints does not matter.
    std::snprintf(buf, sizeof buf, "%.17e", value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.intDigits = value == 0.0 ? 1 : exponent + 1;
    return d;
}

// Keeps `keep` digits, rounding half away from zero on the next one.
void roundDigits(DecimalDigits &d, int keep) {
    if (keep >= int(d.digits.size()))
        return;
    // The first digit lies more than one place beyond the last one kept, so the value is under
    // half a unit and becomes zero: 0.0001 to 2 decimals has intDigits -3 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (!up)
        return;
    // The carry runs left through the nines. 9.99 to one decimal keeps "99", which turns to "00";
    // a 1 is then put in front and intDigits goes from 1 to 2, giving "10,0". With keep 0 the same
    // path turns 0.005 into 0.01.
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9')
        d.digits[size_t(i--)] = '0';
    if (i >= 0) {
        ++d.digits[size_t(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.intDigits;
    }
}

// One digit, a comma and the rest without trailing zeros: 1.5e20 gives "1,5E20". It reads
// mantissa[0], so d must hold at least one digit.
QString scientific(const DecimalDigits &d) {
    std::string mantissa = d.digits;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += QChar(mantissa[0]);
    if (mantissa.size() > 1)
        s += u',' + QString::fromLatin1(mantissa.substr(1));
    return s + u'E' + QString::number(d.intDigits - 1);
}

} // namespace

// --- messages -------------------------------------------------------------------------------------

void Mensagem(const QString &text, DialogType type) {
    showTyped(text, type, {Button::Ok}, Button::Ok);
}

void MensagemComBotoes(const QString &text, DialogType type, const DialogButtons &buttons) {
    // None is never among the ordered buttons, so showTyped falls back to implicitDefault.
    showTyped(text, type, buttons, Button::None);
}

int Pergunta(const QString &text, DialogType type, const DialogButtons &buttons, Button defaultButton) {
    // The number answered is the Button value itself, to be compared with int(Button::Yes) and the
    // like.
    return int(showTyped(text, type, buttons, defaultButton));
}

// --- text -----------------------------------------------------------------------------------------

QString RetiraPontos(const QString &text) {
    return QString(text).remove(u'.');
}

QString RetiraQuebraLinha(const QString &text) {
    return QString(text).remove(u'\r').remove(u'\n');
}

QString SomenteNumeros(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (isAsciiDigit(c))
            out += c;
    return out;
}

QString ReplicaCaractere(int count, QChar character) {
    return count > 0 ? QString(count, character) : QString();
}

// Pads on the left and never cuts: "45" to length 5 gives "00045", while "123456" stays whole.
QString CompletaZeros(const QString &text, int length) {
    return text.size() >= length ? text : QString(length - text.size(), u'0') + text;
}

QString CompletaDecimais(const QString &text, int decimals) {
    QString out = text;
    qsizetype count;
    const qsizetype comma = out.indexOf(u',');
    if (comma < 0) {
        out += u',';
        count = 1;
    } else {
        // count includes the comma itself, hence the + 1 below: "12,5" has count 2, so 2 decimals
        // add one zero and give "12,50". Decimals beyond those asked for are kept.
        count = out.size() - comma;
    }
    if (decimals >= count)
        out += QString(decimals - count + 1, u'0');
    return out;
}

namespace {

// The bare letter of an accented letter of the list; any other character as it is.
char16_t semAcento(char16_t c) {
    // All the letters in the table have codes from 0xC0 up, so plain ASCII leaves here without a
    // search.
    if (c < 0xC0)
        return c;
    struct Row {
        const char16_t *from;
        char16_t to;
    };
    static const Row rows[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    for (const Row &r : rows)
        if (std::char_traits<char16_t>::find(r.from, std::char_traits<char16_t>::length(r.from), c))
            return r.to;
    return c;
}

// Digits and capitals only: a code as the suite stores most of them, which FormataCodigo leaves as
// it is but for the zeros.
bool codigoLimpo(const QString &text) {
    // An empty text passes too, so FormataCodigo turns it into zeros only: length 3 gives "000".
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); });
}

} // namespace

QString RetiraAcentos(const QString &text) {
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= 0xC0)
            c = QChar(semAcento(c.unicode()));
    return out;
}

QString NormalizaTexto(const QString &text) {
    // Every name, description and history of every record passes here: one pass over the text in
    // place of a replacement per character, with the same result as the steps taken in turn.
    // First, each character on its own: character 31 becomes a hyphen and every hyphen goes, as
    // do the backquote and the acute accent; quotes, backslashes, slashes, carriage returns and
    // character 127 become blanks. Then, left to right, each pair of blanks becomes one (three
    // blanks leave two and four leave two, as files already sent to the court were written). Only
    // then do the ordinal signs go, so a sign between two pairs of blanks still parts them; then
    // the accents, upper case of a to z, and the ends trimmed.
    QString out(text.size(), Qt::Uninitialized);
    // The buffer needs no growth: a blank is written only when the next character or the end
    // settles it, so n never exceeds the number of characters read.
    QChar *o = out.data();
    qsizetype n = 0;
    bool brancoAberto = false; // a blank not yet paired with the next
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        switch (c) {
        case 31:
        case u'-':
        case u'`':
        case 0x00B4:
            // Leaves brancoAberto alone, so blanks on both sides of a dropped character still pair
            // up: "A - B" becomes "A B".
            continue;
        case u'\'':
        case u'"':
        case u'\\':
        case u'/':
        case u'\r':
        case 127:
            c = u' ';
            break;
        default:
            break;
        }
        if (c == u' ') {
            if (brancoAberto)
                o[n++] = QChar(u' ');
            brancoAberto = !brancoAberto;
            continue;
        }
        // The waiting blank must be written before the ordinal test below. In "A º B" the first
        // blank goes out, the sign is dropped and the second blank starts a new pair, which leaves
        // two blanks between A and B.
        if (brancoAberto) {
            o[n++] = QChar(u' ');
            brancoAberto = false;
        }
        if (c == 0x00BA || c == 0x00AA) // º, ª
            continue;
        c = semAcento(c);
        // Must follow semAcento, since only a to z are raised here: "ção" becomes "cao" and then
        // "CAO".
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        o[n++] = QChar(c);
    }
    if (brancoAberto)
        o[n++] = QChar(u' ');
    out.truncate(n);
    // Tabs and line feeds are not in the switch, so they stay inside the text and go only at its
    // ends.
    return trimLow(out);
}

QString FormataCodigo(const QString &text, int length) {
    // The quick way for codes already in stored form. Others lose their punctuation first:
    // "12.345-6" to length 8 becomes "123456" and then "00123456".
    if (codigoLimpo(text))
        return CompletaZeros(text, length);
    // A code carries no blank of any kind, the invisible ones (a non-breaking space) included.
    QString s = NormalizaTexto(RetiraPontos(text));
    s.removeIf(vesko::text::isBlank);
    return CompletaZeros(s, length);
}

// --- numbers --------------------------------------------------------------------------------------

QString FormataValor(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 18);
    // Neither NaN nor an infinity prints any digit, so without these two exits toDigits would make
    // them look like zero.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    DecimalDigits d = toDigits(value);
    // Beyond 18 integer digits the digits held no longer reach the units, so the value is written
    // with an exponent and decimals is ignored.
    if (d.intDigits > 18)
        return scientific(d);
    // The digits to keep are the integer ones plus the decimals: 1234.567 to 2 keeps 6 and gives
    // "1234,57". Rounding sees the binary value, so 1.005, stored slightly below that, gives
    // "1,00".
    roundDigits(d, d.intDigits + decimals);

    // Answers zero on both sides of the stored digits: a negative index is a zero between the
    // comma and the first digit, as in 0.05, and one past the end is a digit rounded away or never
    // held.
    const auto digitAt = [&d](int i) {
        return i >= 0 && i < int(d.digits.size()) ? QChar(d.digits[size_t(i)]) : QChar(u'0');
    };
    QString out;
    if (d.intDigits <= 0)
        out += u'0';
    for (int i = 0; i < d.intDigits; ++i)
        out += digitAt(i);
    if (decimals > 0) {
        out += u',';
        for (int i = 0; i < decimals; ++i)
            out += digitAt(d.intDigits + i);
    }
    // Tested after rounding, so -0.001 to 2 decimals gives "0,00" without a sign.
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    return d.negative && !zero ? u'-' + out : out;
}

QString FormataValor(vesko::Currency value, int decimals) {
    return value.toString(std::max(decimals, 0)).replace(u'.', u',');
}

namespace {

// The exact form's characters in texto; answers how many.
int escreveValorExato(char16_t (&texto)[32], vesko::Currency value, int minimoDecimais) {
    const std::int64_t unidades = value.raw();
    const bool negativo = unidades < 0;
    // The lowest 64-bit value has no positive counterpart, so one is added before negating and
    // given back in unsigned arithmetic: -5 goes through 4 to 5.
    const std::uint64_t magnitude = negativo ? std::uint64_t(-(unidades + 1)) + 1 : std::uint64_t(unidades);
    std::uint64_t inteiro = magnitude / std::uint64_t(vesko::Currency::kScale);
    unsigned fracao = unsigned(magnitude % std::uint64_t(vesko::Currency::kScale));
    // Four places, filled from the last to the first, go with a scale of 10000: a raw 125000
    // splits into 12 and "5000".
    char16_t decimais[4];
    for (int i = 3; i >= 0; --i) {
        decimais[i] = char16_t(u'0' + fracao % 10);
        fracao /= 10;
    }
    int usados = 4;
    // Drops trailing zeros down to the minimum: "5000" leaves "12,5" with a minimum of 0 and
    // "12,50" with 2. When no decimal is left, the comma goes too.
    while (usados > minimoDecimais && decimais[usados - 1] == u'0')
        --usados;
    char16_t reverso[24];
    int r = 0;
    // The digits come out last first and are turned round below. Testing at the end makes zero
    // still write one "0".
    do {
        reverso[r++] = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    int n = 0;
    if (negativo)
        texto[n++] = u'-';
    while (r > 0)
        texto[n++] = reverso[--r];
    if (usados > 0) {
        texto[n++] = u',';
        for (int i = 0; i < usados; ++i)
            texto[n++] = decimais[i];
    }
    return n;
}

} // namespace

QString FormataValorExato(vesko::Currency value, int minimoDecimais) {
    char16_t texto[32];
    const int n = escreveValorExato(texto, value, minimoDecimais);
    return QString(reinterpret_cast<const QChar *>(texto), n);
}

// Writes into the caller's string directly, sparing the temporary QString that FormataValorExato
// would create for each value.
void AcrescentaValorExato(QString &destino, vesko::Currency value, int minimoDecimais) {
    char16_t texto[32];
    const int n = escreveValorExato(texto, value, minimoDecimais);
    destino.append(reinterpret_cast<const QChar *>(texto), n);
}

double ArredondaValor(double value, int decimals) {
    // Rounding through the text makes the number agree with what FormataValor shows: 1234.567 to 2
    // gives 1234.57. The exponent form reads back as well.
    const QString text = FormataValor(value, decimals);
    bool ok = false;
    const double back = QString(text).replace(u',', u'.').toDouble(&ok);
    // Reached by NaN and the infinities, whose texts either do not convert or convert to a value
    // that is not finite.
    if (!ok || !std::isfinite(back))
        throw vesko::ConversionError(
            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return back;
}

// --- dates ----------------------------------------------------------------------------------------

QString FormataData(QDate date) {
    int ano = 0, mes = 0, dia = 0;
    date.getDate(&ano, &mes, &dia);
    // The layout has exactly four places for the year, so a null date or a year outside 1 to 9999
    // takes the zero date, which has the same ten characters.
    if (!date.isValid() || ano < 1 || ano > 9999)
        return QStringLiteral("00/00/0000");
    // Formed by hand: the court files write a date on each of a year's lines.
    const char16_t texto[10] = {char16_t(u'0' + dia / 10),        char16_t(u'0' + dia % 10),       u'/',
                                char16_t(u'0' + mes / 10),        char16_t(u'0' + mes % 10),       u'/',
                                char16_t(u'0' + ano / 1000),      char16_t(u'0' + ano / 100 % 10),
                                char16_t(u'0' + ano / 10 % 10),   char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar *>(texto), 10);
}

QString FormataData(double dateSerial) {
    return FormataData(vesko::serialToDate(dateSerial));
}

int DiasDoMes(int month, int year) {
    // QDate would answer 0 days for a month that does not exist; raising keeps that 0 out of the
    // callers' sums.
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        throw vesko::ConversionError(
            QStringLiteral("Mês %1 do ano %2 não é uma data válida").arg(month).arg(year));
    return QDate(year, month, 1).daysInMonth();
}

bool EstaEmBranco(const QString &text) {
    // Only the plain space counts: an empty text is blank, but one holding a tab is not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// Being a function, it has both values evaluated before the call, so the condition cannot shield
// an expression that must not run.
QVariant SeEntao(bool condition, const QVariant &whenTrue, const QVariant &whenFalse) {
    return condition ? whenTrue : whenFalse;
}

// --- documents ------------------------------------------------------------------------------------

bool ValidaCPF(const QString &text) {
    // A short text is simply not valid, whereas a non-digit among the first nine raises.
    // Characters after the eleventh are not looked at.
    if (text.size() < 11)
        return false;
    int d[9];
    for (int i = 0; i < 9; ++i) {
        // Punctuation raises as well, so a CPF typed with dots must pass through SomenteNumeros
        // first.
        if (!isAsciiDigit(text[i]))
            throw vesko::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text[i]));
        d[i] = text[i].unicode() - u'0';
    }
    // 11 - sum % 11 lies between 1 and 11, and both 10 and 11 count as 0.
    const auto checkDigit = [](int sum) {
        const int r = 11 - sum % 11;
        return r >= 10 ? 0 : r;
    };
    int sum = 0;
    // Weights 10 down to 2. For 111444777 the sum is 162, the remainder 8 and the first check
    // digit 3.
    for (int i = 0; i < 9; ++i)
        sum += (10 - i) * d[i];
    const int first = checkDigit(sum);
    sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (11 - i) * d[i];
    // The nine digits now weigh 11 down to 3 and the first check digit 2: 198 + 6 = 204, the
    // remainder is 6 and the second digit is 5, so 11144477735 passes.
    const int second = checkDigit(sum + 2 * first);
    return text[9] == QChar(u'0' + first) && text[10] == QChar(u'0' + second);
}

// --- search filter --------------------------------------------------------------------------------

namespace {

// The words of a search: every piece before a ";" trimmed, the last one as typed, each upper-cased;
// the first must start the field, the others appear anywhere.
QStringList likePatterns(const QString &search) {
    // split gives at least one piece, so an empty search yields "%". "ana ;silva" gives "ANA%" and
    // "%SILVA%". A % or _ in the search keeps its LIKE meaning.
    QStringList pieces = search.split(u';');
    QStringList patterns;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = upperAscii(i + 1 < pieces.size() ? trimLow(pieces[i]) : pieces[i]);
        patterns << (i == 0 ? piece + u'%' : u'%' + piece + u'%');
    }
    return patterns;
}

QString likeCondition(const QString &field, const QString &operand, bool first) {
    // field enters the SQL as it stands, so it must be a column name or expression chosen by the
    // program. UPPER matches the upper-cased pattern.
    return (first ? QString() : QStringLiteral(" AND ")) + QStringLiteral(" (UPPER(") + field +
           QStringLiteral(") LIKE ") + operand + u')';
}

} // namespace

QString MontaFiltroLike(const QString &field, const QString &search) {
    QString out;
    const QStringList patterns = likePatterns(search);
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        // Doubling the quotes keeps the pattern inside its literal: d'avila becomes 'D''AVILA%'.
        const QString literal = u'\'' + QString(patterns[i]).replace(u'\'', QStringLiteral("''")) + u'\'';
        out += likeCondition(field, literal, i == 0);
    }
    return out;
}

LikeFilter MontaFiltroLikeParam(const QString &field, const QString &search, const QString &prefix) {
    LikeFilter filter;
    const QStringList patterns = likePatterns(search);
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        // Names run prefix1, prefix2 and so on, so two filters in one statement need different
        // prefixes. The pattern is bound as a value, hence no doubling of quotes.
        const QString name = prefix + QString::number(i + 1);
        filter.condition += likeCondition(field, u':' + name, i == 0);
        filter.parameters.append({name, patterns[i]});
    }
    return filter;
}

// --- help -----------------------------------------------------------------------------------------

bool AbreAjuda(const QString &topic) {
    Q_UNUSED(topic);
    const QString file = QDir(vesko::paths::executableFolder()).filePath(QStringLiteral("QUVA9.chm"));
    if (QFileInfo(file).isFile())
        return vesko::ui::dialogs().openWithDesktop(file);

    vesko::ui::showMessageBox(QStringLiteral("Arquivo de Ajuda"),
                              QStringLiteral("O Arquivo de Ajuda do QUVA 8.0 (QUVA9.chm), \r\n"
                                             "Não foi Encontrado, Faça uma Atualização do Item "
                                             "\"Arquivo de Ajuda do QUVA 8.0\"."),
                              vesko::ui::Icon::Warning);
    return false;
}

// --- grids ----------------------------------------------------------------------------------------

void OrdenaGrid(vesko::data::TDataSet *, vesko::data::TDataSet *DataSource, const QString &Campo) {
    using vesko::data::IndexOption;
    auto *cds = dynamic_cast<vesko::data::TClientDataSet *>(DataSource);
    // Only an open client dataset can be sorted here; anything else is left as it is, without an
    // error.
    if (!cds || !cds->Active() || Campo.isEmpty())
        return;
    const QString asc = QStringLiteral("idx") + Campo + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + Campo + QStringLiteral("Dec");
    const auto buildPair = [&] {
        // The index in use is released before the definitions are cleared, and the new one is
        // selected only once both exist.
        cds->setIndexName(QString());
        cds->IndexDefs().Clear();
        cds->AddIndex(asc, Campo);
        cds->AddIndex(dec, Campo, IndexOption::Descending);
        cds->setIndexName(asc);
    };
    if (cds->IndexDefs().Count() == 0) {
        // Read before buildPair, which sets an index name. When the dataset already came sorted by
        // this field through IndexFieldNames, the first call goes straight to descending instead
        // of repeating the same order.
        const bool sameField = cds->IndexName().isEmpty() && !cds->IndexFieldNames().isEmpty() &&
                               cds->IndexFieldNames().compare(Campo, Qt::CaseInsensitive) == 0;
        buildPair();
        if (sameField)
            cds->setIndexName(dec);
    } else if (cds->currentIndexFields().compare(Campo, Qt::CaseInsensitive) != 0) {
        buildPair();
    } else {
        // Same field again: the direction is reversed. An index whose definition is not found
        // counts as ascending.
        const vesko::data::IndexDef *current = cds->IndexDefs().Find(cds->IndexName());
        const bool descending = current && current->options.testFlag(IndexOption::Descending);
        cds->setIndexName(descending ? asc : dec);
    }
    cds->First();
}

// --- browse and edit mode -------------------------------------------------------------------------

namespace {

std::function<void(bool)> &hookEdicao() {
    // A static inside the function is built on first use, so the hook can be set whatever the
    // order in which the program's globals are initialised.
    static std::function<void(bool)> hook;
    return hook;
}

bool dataAware(const QWidget *w) {
    // A widget without the property gives an invalid variant, whose text is empty, and so counts
    // as not bound.
    return !w->property("dataField").toString().isEmpty();
}

// The edit inside a date edit or a combo box, the scroll bars of a grid: parts of a control, not
// controls of the form.
bool partOfAControl(const QWidget *w, const QWidget *form) {
    // The walk stops at the form, so whatever contains the form itself has no say.
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QPlainTextEdit *>(p) ||
            qobject_cast<const QTextEdit *>(p))
            return true;
    }
    return false;
}

void paint(QWidget *w, const QColor &colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void clearText(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

// One walk for both modes: `editing` is the mode the form goes into.
void ajustaEdicao(QWidget *form, bool editing) {
    if (!form)
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor field = editing ? window : buttonFace;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (partOfAControl(w, form))
            continue;
        const bool memo = qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
        // inherits() goes by the class name, so the type need not be included. Date edits keep
        // their value in both modes, unlike the unbound text edits below.
        if (qobject_cast<QDateTimeEdit *>(w) || w->inherits("TEvDateEdit")) {
            w->setEnabled(editing);
            paint(w, field);
        } else if (qobject_cast<QLineEdit *>(w) || memo) {
            w->setEnabled(editing);
            paint(w, field);
            // Unbound edits are emptied on entering either mode, so text set in them beforehand is
            // lost; those with a dataField keep theirs.
            if (!dataAware(w))
                clearText(w);
        } else if (qobject_cast<QCheckBox *>(w)) {
            w->setEnabled(editing);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            w->setEnabled(editing);
            paint(w, field);
            if (!editing)
                combo->setCurrentIndex(-1);
        } else if (qobject_cast<QToolButton *>(w)) {
            w->setEnabled(editing);
        } else if (qobject_cast<vesko::ui::DataSetGrid *>(w)) {
            // The reverse of the fields: the grid works only while browsing, so the current record
            // cannot be changed from it in the middle of an edit.
            w->setEnabled(!editing);
            paint(w, editing ? buttonFace : vesko::ui::colourFromTColor(15134703));
        } else if (qobject_cast<QPushButton *>(w)) {
            // Buttons split by object name, in any letter case: btnok and btncancel work only
            // while editing, every other push button only while browsing.
            const bool confirmOrCancel =
                w->objectName().compare(QLatin1String("btnok"), Qt::CaseInsensitive) == 0 ||
                w->objectName().compare(QLatin1String("btncancel"), Qt::CaseInsensitive) == 0;
            w->setEnabled(confirmOrCancel ? editing : !editing);
        }
    }
    // Only a form shown inside the main window locks the main window's own commands.
    if (!form->isWindow() && hookEdicao())
        hookEdicao()(editing);
}

} // namespace

void SubstituiPalavra(QTextEdit &editor, const QString &palavra, const QString &texto) {
    if (palavra.isEmpty())
        return;
    QString valor = texto;
    // The pair must be replaced first; otherwise "\r\n" would turn into two line breaks.
    valor.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // find searches forward from the cursor, so occurrences above it would be missed without this
    // move.
    editor.moveCursor(QTextCursor::Start);
    while (editor.find(palavra, QTextDocument::FindWholeWords)) {
        // textCursor returns a copy with the found word selected. insertText replaces that word
        // and leaves the copy after the new text; handing it back makes the next search start
        // there, so a texto that contains palavra does not loop for ever.
        QTextCursor c = editor.textCursor();
        c.insertText(valor);
        editor.setTextCursor(c);
    }
}

void DesabilitaEdicao(QWidget *form) {
    ajustaEdicao(form, false);
}

void HabilitaEdicao(QWidget *form) {
    ajustaEdicao(form, true);
}

void SetHookEdicao(std::function<void(bool habilitada)> hook) {
    // Replaces any earlier hook. It receives true when an embedded form goes into editing and
    // false when it leaves; an empty function switches the notice off, since ajustaEdicao tests it
    // before calling.
    hookEdicao() = std::move(hook);
}
