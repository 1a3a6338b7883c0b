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

private:
    struct Position {
        bool literal;
        QChar ch; // the literal, or the Qt mask character
    };
    void parse();

    QString m_editMask;
    QList<Position> m_positions;
    bool m_keepLiterals = false;
    QChar m_blank = u'_';
};

} // namespace vesko::ui
