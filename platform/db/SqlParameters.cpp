#include "platform/db/SqlParameters.h"

namespace vesko::db {

namespace {

bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Closing delimiter of a q'<open> ... <close>' literal.
QChar closingOf(QChar open) {
    switch (open.unicode()) {
    case u'(':
        return u')';
    case u'{':
        return u'}';
    case u'[':
        return u']';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

class Scanner {
public:
    explicit Scanner(const QString &sql) : s(sql) {}

    // Length of the string, identifier or comment that starts at i, or 0 when none does.
    qsizetype skippable(qsizetype i) const {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == u'\'')
            return quoted(i, u'\'');
        if (c == u'"')
            return quoted(i, u'"');
        if (c == u'-' && next == u'-') {
            qsizetype j = i + 2;
            while (j < s.size() && s[j] != u'\n')
                ++j;
            return j - i;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            return (end < 0 ? s.size() : end + 2) - i;
        }
        if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < s.size() &&
            (i == 0 || !isIdentPart(s[i - 1]))) {
            const QChar close = closingOf(s[i + 2]);
            for (qsizetype j = i + 3; j + 1 < s.size(); ++j)
                if (s[j] == close && s[j + 1] == u'\'')
                    return j + 2 - i;
            return s.size() - i;
        }
        return 0;
    }

    // The word starting at i (letters, digits, '_', '$'), upper-cased.
    QString wordAt(qsizetype i) const {
        qsizetype j = i;
        while (j < s.size() && isIdentPart(s[j]))
            ++j;
        return s.mid(i, j - i).toUpper();
    }

    // Upper-cased leading keywords, skipping blanks and comments.
    QStringList leadingWords(int count) const {
        QStringList words;
        qsizetype i = 0;
        while (i < s.size() && words.size() < count) {
            if (s[i].isSpace()) {
                ++i;
                continue;
            }
            if (const qsizetype n = skippable(i); n > 0 && s[i] != u'\'' && s[i] != u'"') {
                i += n;
                continue;
            }
            if (!isIdentStart(s[i]))
                break;
            const QString w = wordAt(i);
            words << w;
            i += w.size();
        }
        return words;
    }

    const QString &s;

private:
    qsizetype quoted(qsizetype i, QChar quote) const {
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s[j] == quote) {
                if (j + 1 < s.size() && s[j + 1] == quote) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return s.size() - i;
    }
};

bool isDdl(const QString &first) {
    static const QStringList ddl = {QStringLiteral("CREATE"),   QStringLiteral("ALTER"),
                                    QStringLiteral("RECREATE"), QStringLiteral("DROP"),
                                    QStringLiteral("DECLARE"),  QStringLiteral("COMMENT"),
                                    QStringLiteral("GRANT"),    QStringLiteral("REVOKE")};
    return ddl.contains(first);
}

} // namespace

qsizetype sqlLiteralLength(const QString &sql, qsizetype i) {
    return Scanner(sql).skippable(i);
}

int ParsedSql::indexOf(const QString &name) const {
    const QString upper = name.toUpper();
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty() && names[i] == upper)
            return i;
    return -1;
}

ParsedSql parseParameters(const QString &sql) {
    ParsedSql out;
    const Scanner scan(sql);
    const QStringList lead = scan.leadingWords(2);
    if (!lead.isEmpty() && isDdl(lead.first())) {
        out.sql = sql;
        return out;
    }
    const bool block = lead.size() == 2 && lead[0] == u"EXECUTE" && lead[1] == u"BLOCK";

    out.sql.reserve(sql.size());
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        if (const qsizetype n = scan.skippable(i)) {
            out.sql += QStringView(sql).mid(i, n);
            i += n;
            continue;
        }
        const QChar c = sql[i];
        if (isIdentStart(c)) {
            const QString word = scan.wordAt(i);
            out.sql += QStringView(sql).mid(i, word.size());
            i += word.size();
            if (block && depth == 0 && word == u"AS") { // the PSQL body starts: copy the rest as it is
                out.sql += QStringView(sql).mid(i);
                break;
            }
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u'?') {
            out.names << QString();
            out.marks.push_back(int(out.names.size()) - 1);
            out.sql += c;
            ++i;
            continue;
        }
        if (c == u':' && i + 1 < sql.size() && isIdentStart(sql[i + 1])) {
            const QString name = scan.wordAt(i + 1);
            int index = out.indexOf(name);
            if (index < 0) {
                out.names << name;
                index = int(out.names.size()) - 1;
            }
            out.marks.push_back(index);
            out.sql += u'?';
            i += 1 + name.size();
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace vesko::db
