#include "platform/db/SqlScript.h"

#include "platform/db/SqlParameters.h"

#include <QRegularExpression>

namespace vesko::db {

namespace {

// The statement without its comments, to tell "only comments" apart and to read SET TERM.
QString withoutComments(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = sqlLiteralLength(text, i);
        if (n > 0) {
            const bool comment = text[i] == u'-' || text[i] == u'/';
            if (comment)
                out += u' ';
            else
                out += QStringView(text).mid(i, n);
            i += n;
            continue;
        }
        out += text[i++];
    }
    return out.trimmed();
}

} // namespace

QList<ScriptStatement> splitScript(const QString &script) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    qsizetype start = 0;
    int line = 1;
    int startLine = 1;
    auto finish = [&](qsizetype end) {
        const QString bare = withoutComments(script.mid(start, end - start));
        if (bare.isEmpty())
            return;
        if (const auto m = setTerm.match(bare); m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        // The statement starts at its first real character: leading comments are dropped and the
        // line reported is that character's.
        int first = startLine;
        qsizetype from = start;
        while (from < end) {
            if (script[from].isSpace()) {
                if (script[from] == u'\n')
                    ++first;
                ++from;
                continue;
            }
            const qsizetype n = sqlLiteralLength(script, from);
            if (n > 0 && (script[from] == u'-' || script[from] == u'/')) {
                first += int(QStringView(script).mid(from, n).count(u'\n'));
                from += n;
                continue;
            }
            break;
        }
        out.push_back({script.mid(from, end - from).trimmed(), first});
    };
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype n = sqlLiteralLength(script, i);
        if (n > 0) {
            line += int(QStringView(script).mid(i, n).count(u'\n'));
            i += n;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator, Qt::CaseInsensitive)) {
            const qsizetype length = terminator.size(); // finish() may change the terminator
            finish(i);
            i += length;
            start = i;
            startLine = line;
            continue;
        }
        if (script[i] == u'\n')
            ++line;
        ++i;
    }
    finish(script.size());
    return out;
}

} // namespace vesko::db
