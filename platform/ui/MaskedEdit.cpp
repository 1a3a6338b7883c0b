#include "platform/ui/MaskedEdit.h"

#include "platform/data/DataErrors.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QPointer>

namespace vesko::ui {

namespace {

// Characters that Qt reads as mask characters or reserves: as literals they need a backslash.
bool specialInQt(QChar c) {
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return special.contains(c);
}

QChar qtMaskCharacter(QChar c) {
    switch (c.unicode()) {
    case u'0':
        return u'9'; // required digit
    case u'9':
        return u'0'; // optional digit
    case u'#':
        return u'#';
    case u'L':
        return u'A';
    case u'l':
        return u'a';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    case u'C':
        return u'X';
    case u'c':
        return u'x';
    default:
        return QChar();
    }
}

// The mask proper and its two trailing fields, split at unescaped semicolons.
QStringList fields(const QString &editMask) {
    QStringList out{QString()};
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        if (c == u'\\' && i + 1 < editMask.size() && out.size() == 1) {
            out.last() += c;
            out.last() += editMask.at(++i);
        } else if (c == u';' && out.size() < 3) {
            out.append(QString());
        } else {
            out.last() += c;
        }
    }
    return out;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString &editMask, QWidget *parent) : QLineEdit(parent) {
    setEditMask(editMask);
}

void MaskedEdit::setEditMask(const QString &editMask) {
    m_editMask = editMask;
    parse();
    setInputMask(toQtInputMask(editMask));
}

void MaskedEdit::parse() {
    const QStringList f = fields(m_editMask);
    m_keepLiterals = f.size() > 1 && f.at(1).trimmed() != QLatin1String("0") && !f.at(1).trimmed().isEmpty();
    m_blank = f.size() > 2 && !f.at(2).isEmpty() ? f.at(2).at(0) : QChar(u'_');
    m_positions.clear();
    const QString &mask = f.at(0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size()) {
            m_positions.append({true, mask.at(++i)});
        } else if (c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>') {
            ++i;
        } else if (c == u'>' || c == u'<' || c == u'!') {
            // case switches and the leading-blanks flag take no position
        } else if (const QChar q = qtMaskCharacter(c); !q.isNull()) {
            m_positions.append({false, q});
        } else {
            m_positions.append({true, c == u'_' ? QChar(u' ') : c});
        }
    }
}

QString MaskedEdit::toQtInputMask(const QString &editMask) {
    const QStringList f = fields(editMask);
    const QString &mask = f.at(0);
    if (mask.isEmpty())
        return {};
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size()) {
            c = mask.at(++i);
            if (specialInQt(c))
                out += u'\\';
            out += c;
        } else if (c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>') {
            out += u'!';
            ++i;
        } else if (c == u'>' || c == u'<') {
            out += c;
        } else if (c == u'!') {
            // no counterpart: Qt never pads optional positions
        } else if (const QChar q = qtMaskCharacter(c); !q.isNull()) {
            out += q;
        } else {
            if (c == u'_')
                c = u' ';
            if (specialInQt(c))
                out += u'\\';
            out += c;
        }
    }
    const QChar blank = f.size() > 2 && !f.at(2).isEmpty() ? f.at(2).at(0) : QChar(u'_');
    return out + u';' + blank;
}

QString MaskedEdit::value() const {
    if (m_positions.isEmpty())
        return text();
    const QString shown = displayText();
    QString out;
    bool typed = false;
    for (qsizetype i = 0; i < m_positions.size() && i < shown.size(); ++i) {
        const Position &p = m_positions.at(i);
        if (p.literal) {
            if (m_keepLiterals)
                out += p.ch;
        } else if (shown.at(i) != m_blank) {
            out += shown.at(i);
            typed = true;
        }
    }
    // Nothing typed is no value: the literals alone (" /" of an empty month and year) would be
    // stored as if the user had written them.
    return typed ? out : QString();
}

void MaskedEdit::setValue(const QString &value) {
    setText(value);
}

QString MaskedEdit::inputOf(const QString &text) const {
    QString literals;
    for (const Position &p : m_positions)
        if (p.literal)
            literals += p.ch;
    QString out;
    for (const QChar c : text)
        if (!literals.contains(c))
            out += c;
    return out;
}

QString MaskedEdit::typedBetween(int from, int to) const {
    const QString shown = displayText();
    QString out;
    for (int i = std::max(from, 0); i < to && i < int(m_positions.size()) && i < int(shown.size()); ++i)
        if (!m_positions.at(i).literal && shown.at(i) != m_blank)
            out += shown.at(i);
    return out;
}

int MaskedEdit::inputPositions() const {
    int n = 0;
    for (const Position &p : m_positions)
        n += p.literal ? 0 : 1;
    return n;
}

QString MaskedEdit::emptyShape() const {
    QString out;
    for (const Position &p : m_positions)
        out += p.literal ? p.ch : m_blank;
    return out;
}

bool MaskedEdit::pasteText(const QString &text) {
    if (m_positions.isEmpty() || isReadOnly()) {
        insert(text);
        return true;
    }
    // A value copied from a spreadsheet cell or a document comes with its line end or spaces.
    const QString pasted = text.trimmed();
    if (pasted.isEmpty())
        return true;
    const QString wanted = inputOf(pasted);
    const QString shownBefore = displayText();
    const int cursorBefore = cursorPosition();
    const bool whole = wanted.size() == inputPositions();
    if (whole)
        selectAll();
    const int from = whole ? 0 : hasSelectedText() ? selectionStart() : cursorPosition();
    insert(pasted);
    if (typedBetween(from, whole ? int(m_positions.size()) : cursorPosition()).compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    // Put back as it was, and told: the user sees what was pasted and where it would not go.
    setText(shownBefore);
    setCursorPosition(cursorBefore);
    emit textEdited(this->text());
    const QString onde = whole ? QString() : QStringLiteral(" a partir do cursor");
    const QString message =
        QStringLiteral("O texto colado \"%1\" não cabe em %2%3; nada foi colado.").arg(pasted, emptyShape(), onde);
    if (isSignalConnected(QMetaMethod::fromSignal(&MaskedEdit::pasteRefused))) {
        emit pasteRefused(message);
        return false;
    }
    QPointer<MaskedEdit> self = this;
    handleException(this, std::make_exception_ptr(data::InputError(message)));
    if (self)
        self->setFocus();
    return false;
}

void MaskedEdit::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste) && !m_positions.isEmpty()) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    if (!m_positions.isEmpty())
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste")) {
                disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
            }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace vesko::ui
