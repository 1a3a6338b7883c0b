/*
 * Types sample texts into the grids and bound edits of a window and checks how their fields take
 * them. varreDigitacao() finds the widgets; varreGrade() and varreEdit() do the typing, note the
 * field's value and the number of messages before each try, and hand both sides to confere(). That
 * judges an accepted text against the value significado() works out, and a refused one against the
 * state before the typing. Complaints and the count gather in one Digitacao passed along by
 * reference.
 */
#include "support/VarreDigitacao.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/TField.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/MaskedEdit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QTest>

namespace vesko::test {

namespace {

using data::FieldType;
using data::Value;

// A field limited to 40 characters gets the four shared inputs and a run of 41 letters; a limit of
// 0 or less counts as no limit and adds nothing.
QStringList textos(const data::TField &f) {
    QStringList t = entradasBrasileiras().mid(0, 4);
    if (f.typedLimit() > 0)
        t << QString(f.typedLimit() + 1, u'A');
    return t;
}


QString onde(const QWidget &w, const data::TField &f, const QString &texto) {
    return QStringLiteral("%1 %2 <- \"%3\": ").arg(w.objectName(), f.FieldName(), texto);
}

// The text the editor holds as the field gets it (a masked edit without its blanks).
QString digitado(const QLineEdit &e) {
    if (const auto *m = qobject_cast<const ui::MaskedEdit *>(&e); m && !m->editMask().isEmpty())
        return m->value();
    return e.text();
}

// Counts tries, not widgets: a column given five texts adds five. A refusal is tested on three
// separate points and can add up to three lines. A null editor skips the check of the kept text,
// for an accepted text whose editor may be gone.
void confere(Digitacao &d, const QString &lugar, const data::TField &f, bool aceito, const QString &texto,
             const Value &antes, const Value &depois, qsizetype mensagens, const QLineEdit *editor) {
    ++d.celulas;
    if (aceito) {
        const std::optional<Value> quer = significado(f, texto);
        if (!quer)
            d.falhas << lugar + QStringLiteral("accepted a text that means nothing for the field");
        else if (data::compareValues(*quer, depois) != 0)
            d.falhas << lugar + QStringLiteral("stored \"%1\" for \"%2\"").arg(depois.toString(), quer->toString());
        return;
    }
    if (mensagens == 0)
        d.falhas << lugar + QStringLiteral("refused without a message");
    if (!(antes == depois))
        d.falhas << lugar + QStringLiteral("refused, yet the field changed");
    if (editor && digitado(*editor) != texto)
        d.falhas << lugar + QStringLiteral("refused, and the editor lost the text");
}

void varreGrade(Digitacao &d, ui::DataSetGrid &g, FakeDialogService &dialogos) {
    data::DataSetModel *m = g.dataSetModel();
    data::TDataSet *ds = m ? m->dataSet() : nullptr;
    if (g.isReadOnly() || !g.isEnabled() || !ds || !ds->Active())
        return;
    // An empty grid needs a row to type in and gets one only where editingKeys() allows it. The
    // Cancel at the end discards that row if it is still pending.
    if (m->rowCount() == 0 && (!g.editingKeys() || !m->insertRows(0, 1)))
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex i = m->index(0, c);
        data::TField *f = m->fieldAt(c);
        if (g.isColumnHidden(c) || !(m->flags(i) & Qt::ItemIsEditable) || !f)
            continue;
        for (const QString &t : textos(*f)) {
            g.setCurrentIndex(i);
            g.edit(i);
            QWidget *aberto = g.indexWidget(i);
            auto *editor = qobject_cast<QLineEdit *>(aberto);
            if (aberto && !editor) { // a list to choose from: nothing is typed there
                QTest::keyClick(aberto, Qt::Key_Escape);
                break;
            }
            if (!editor) {
                d.falhas << onde(g, *f, t) + QStringLiteral("no editor opened");
                break;
            }
            const Value antes = f->AsValue(); // the grid put the dataset on the row
            // Taken before the typing, so that the difference afterwards counts the messages of
            // this text alone.
            const qsizetype mensagens = dialogos.shown.size();
            editor->selectAll();
            editor->del();
            QTest::keyClicks(editor, t);
            // The verdict rests on what the editor kept, not on the keys sent: where an editor
            // drops the x of "7x", the field has to hold 7.
            const QString texto = digitado(*editor);
            const bool aceito = g.finishEditing();
            // A check may say its message once the grid has finished its commit, not inside it.
            QCoreApplication::processEvents();
            // The field follows the dataset's current row. If the commit moved it off row 0, the
            // field no longer speaks for this cell and an empty Value is taken.
            const Value depois = m->currentRow() == 0 ? f->AsValue() : Value();
            confere(d, onde(g, *f, t), *f, aceito, texto, antes, depois, dialogos.shown.size() - mensagens,
                    aceito ? nullptr : editor);
            // Escape closes the editor that holds the refused text, so that the next text starts
            // from a fresh one.
            if (!aceito)
                QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
    if (ds->State() != data::DataSetState::Browse)
        ds->Cancel();
}

void varreEdit(Digitacao &d, ui::DBEdit &e, FakeDialogService &dialogos) {
    if (!e.isEnabled() || e.isReadOnly() || !e.isVisibleTo(e.window()))
        return;
    data::TField *f = e.boundField();
    if (!f)
        return;
    for (const QString &t : textos(*f)) {
        const Value antes = f->AsValue();
        const qsizetype mensagens = dialogos.shown.size();
        e.setFocus();
        e.selectAll();
        e.del();
        QTest::keyClicks(&e, t);
        const QString texto = digitado(e);
        // The focus does not leave the edit here, so the signal that Enter or a loss of focus
        // would send is sent by hand; holdsRefusedText() then gives the verdict.
        emit e.editingFinished();
        const bool aceito = !e.holdsRefusedText();
        confere(d, onde(e, *f, t), *f, aceito, texto, antes, f->AsValue(), dialogos.shown.size() - mensagens,
                aceito ? nullptr : &e);
    }
    // Drops the edit that the typing left open, so that the dataset is back in Browse after the
    // sweep.
    if (f->DataSet()->State() != data::DataSetState::Browse)
        f->DataSet()->Cancel();
}

} // namespace

std::optional<Value> significado(const data::TField &f, const QString &texto) {
    // Nothing typed means no value, whatever the type; a text field expects an empty Value here
    // too.
    if (texto.isEmpty())
        return Value();
    if (data::isTextType(f.DataType())) {
        if (f.typedLimit() > 0 && texto.size() > f.typedLimit())
            return std::nullopt;
        return Value(texto);
    }
    // An amount keeps the decimals its column holds (four for a currency without a declared scale);
    // one more would be rounded on the way, so it means nothing.
    const int casas = f.DataType() == data::FieldType::BCD && f.Precision() > 0 ? f.Scale()
                      : f.DataType() == data::FieldType::Currency           ? (f.Scale() > 0 ? f.Scale() : 4)
                                                                            : -1;
    static const QRegularExpression decimais(QStringLiteral(",(\\d*?)0*\\s*$"));
    // Trailing zeros do not count. With two decimals kept, "1.500,250" captures "25" and passes,
    // while "1.500,255" captures "255" and means nothing. A casas of -1 switches the test off for
    // the other types.
    if (const QRegularExpressionMatch m = decimais.match(texto); casas >= 0 && m.hasMatch() && m.capturedLength(1) > casas)
        return std::nullopt;
    // A text that the field's conversion rejects is an expected outcome here, so the Error becomes
    // an empty answer.
    try {
        return f.convert(Value(texto));
    } catch (const Error &) {
        return std::nullopt;
    }
}

QStringList entradasBrasileiras() {
    // The order matters: textos() takes the first four, so a new input goes after them. The last
    // entry is the empty text.
    return {QStringLiteral("1.500"),          QStringLiteral("1.500,25"),       QStringLiteral("7x"),
            QStringLiteral("31/02/2025"),     QStringLiteral("1.500,255"),      QStringLiteral("14.133"),
            QStringLiteral("529.982.247-25"), QStringLiteral("123.456.789-00"), QStringLiteral("12.345.678/0001-95"),
            QStringLiteral("01/02/2025"),     QStringLiteral("-3"),             QString()};
}

Digitacao varreDigitacao(QWidget &janela, FakeDialogService &dialogos) {
    Digitacao d;
    // Visibility is asked relative to the window, so widgets on a hidden page are skipped while
    // the window itself need not be on screen. varreEdit() makes the same test for the edits.
    for (ui::DataSetGrid *g : janela.findChildren<ui::DataSetGrid *>())
        if (g->isVisibleTo(&janela))
            varreGrade(d, *g, dialogos);
    for (ui::DBEdit *e : janela.findChildren<ui::DBEdit *>())
        varreEdit(d, *e, dialogos);
    return d;
}

} // namespace vesko::test
