/*
 * Breaks a dotted expense-nature code into its parts and puts them together again, with points or
 * in the run-on form used to look the code up in a state's chart. The constructor splits its text
 * once with SeparaTextoDelimitado and deals the pieces out by position; both ToString methods read
 * those fields as they stand, so a part changed afterwards shows in the next text.
 * SubdesdobroPadrao supplies the zeros that stand in for an empty last part.
 */
#include "pcasp/TCatec.h"

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// A double-quoted item: a doubled quote stands for one; an unclosed quote runs to the end.
QString quotedItem(const QString &text, qsizetype &pos) {
    // Called with pos on the opening quote; leaves pos just past the closing one, or at the end of
    // the text. The item may hold blanks and delimiters, and "a""b" in the source gives a"b.
    QString item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == u'"') {
            if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                item += u'"';
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        item += text[pos++];
    }
    return item;
}

} // namespace

QStringList SeparaTextoDelimitado(const QString &text, QChar delimiter) {
    QStringList items;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (pos < n && isBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < n) {
        if (text[pos] == u'"') {
            items << quotedItem(text, pos);
        } else {
            // An empty run is still an item, which keeps positions right: "3..90" gives "3", ""
            // and "90", so 90 stays the third part.
            const qsizetype start = pos;
            while (pos < n && text[pos].unicode() > 32 && text[pos] != delimiter)
                ++pos;
            items << text.mid(start, pos - start);
        }
        skipBlanks();
        if (pos < n && text[pos] == delimiter) {
            // A delimiter that ends the text opens one last empty item, which the loop itself
            // would not reach: "3.3." gives "3", "3" and "".
            if (pos + 1 == n)
                items << QString();
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

QString SubdesdobroPadrao(const QString &uf) {
    if (uf == u"AL" || uf == u"TO")
        return QStringLiteral("00000000");
    if (uf == u"RO" || uf == u"RS")
        return QStringLiteral("000000");
    if (uf == u"MT" || uf == u"PA" || uf == u"PR")
        return QStringLiteral("0000");
    return QStringLiteral("00");
}

TCatec::TCatec(const QString &Value) {
    if (Value.isEmpty())
        return;
    const QStringList parts = SeparaTextoDelimitado(Value, u'.');
    QString *const destinos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    // The first five pieces go to their own fields and the rest are run together:
    // "3.3.90.30.01.02.03" leaves "0203" in Subdesdobro.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i < 5)
            *destinos[i] = parts[i];
        else
            Subdesdobro += parts[i];
    }
}

// The first four parts keep their points even when empty, so an empty code gives "...". With
// Desdobro empty and Subdesdobro filled, the latter stands in fifth place and would be read back
// as Desdobro.
QString TCatec::ToString() const {
    QString s = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
    if (!Desdobro.isEmpty())
        s += u'.' + Desdobro;
    if (!Subdesdobro.isEmpty())
        s += u'.' + Subdesdobro;
    return s;
}

// Parts are joined at the width they were typed; nothing is padded. "3.3.90.30.01" for RS gives
// "33903001" followed by "000000".
QString TCatec::ToString(TPCASPUF Uf, const QString &) const {
    return Categoria + Grupo + Modalidade + Elemento + Desdobro +
           (Subdesdobro.isEmpty() ? SubdesdobroPadrao(SiglaUF(Uf)) : Subdesdobro);
}
