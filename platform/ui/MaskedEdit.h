#pragma once

#include <QLineEdit>
#include <QString>

namespace vesko::ui {

// An edit with an input mask written in the forms' notation, "mask;keep literals;blank", as the
// forms give it ("99.999.999/9999-99;0" for a CNPJ). In that notation 0 is a required digit and 9 an
// optional one, L/l a letter, A/a a letter or digit, C/c any character (upper case required), # a
// digit or sign, > and < switch to upper and lower case, <> back off, \ makes the next character
// literal; anything else is a literal. The second field says whether value() keeps the literals
// ("1") or not ("0", the default); the third is the blank character ("_" by default).
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget *parent = nullptr);
    explicit MaskedEdit(const QString &editMask, QWidget *parent = nullptr);

    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &editMask);

    // The typed characters; with the literals where the mask keeps them. Positions left blank are
    // left out.
    QString value() const;
    // Fills the edit from a value as value() gives it (or from the text as shown).
    void setValue(const QString &value);

    // The same mask in Qt's input-mask notation.
    static QString toQtInputMask(const QString &editMask);

    // What Ctrl+V, Shift+Insert and the menu's "Colar" do. A whole value (a CPF, a date copied from
    // elsewhere) replaces what the edit holds wherever the cursor stands; a part goes in at the
    // cursor. A text the mask cannot take whole there is refused with a message and nothing changes:
    // placed by the mask from the cursor on, a CPF or a date would come out cut or shifted.
    // Answers whether the text was taken.
    bool pasteText(const QString &text);

signals:
    // A paste refused, with what the user is to be told; where nothing is connected (an edit of its
    // own, not a grid's cell) the edit tells it itself.
    void pasteRefused(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Position {
        bool literal;
        QChar ch; // the literal, or the Qt mask character
    };
    void parse();
    // The characters of `text` the mask's input positions take: its literals ("." "-" "/") left out.
    QString inputOf(const QString &text) const;
    // The characters typed (not blank) at the input positions shown from `from` up to `to`.
    QString typedBetween(int from, int to) const;
    int inputPositions() const;
    // The mask as an empty edit shows it, "___.___.___-__".
    QString emptyShape() const;

    QString m_editMask;
    QList<Position> m_positions;
    bool m_keepLiterals = false;
    QChar m_blank = u'_';
};

} // namespace vesko::ui
