#pragma once

#include "platform/ui/MaskedEdit.h"

#include <QPointer>

#include <exception>

namespace vesko::data {
class TDataSet;
class TField;
} // namespace vesko::data

namespace vesko::ui {

// An edit bound to one field of a dataset: it shows the current record's value, follows the cursor
// and the dataset's changes, and a change typed by the user puts the dataset in edit state (browse
// → edit) and writes the field as typed text (TField::setTyped: numbers the Brazilian way). An empty
// text clears the field. The edit takes no more characters than a text field holds (a shorter limit
// set on the edit stays). A text the field refuses (no number or date, characters the database
// cannot hold) is reported through the program's error handler when the user leaves the edit, which
// keeps the text and the focus; the field keeps its last accepted value meanwhile. The mask, when
// given, is in MaskedEdit's notation; the value written is MaskedEdit::value(). The control carries
// the property "dataField", so the forms' browse and edit switches treat it as data-aware.
class DBEdit : public MaskedEdit {
    Q_OBJECT

public:
    explicit DBEdit(QWidget *parent = nullptr);
    ~DBEdit() override;

    void setDataSource(data::TDataSet *dataSet, const QString &field);
    const QString &dataField() const { return m_field; }
    // The field of the open dataset this edit writes; nullptr when none.
    data::TField *boundField() const;
    // Typed letters become upper case (the state codes).
    void setUpperCase(bool on) { m_upper = on; }

    // Shows the current record's value again.
    void refresh();
    // Whether the text on screen is one the field refused (reported on leaving the edit).
    bool holdsRefusedText() const { return bool(m_refusal); }

private:
    void write(const QString &text);
    void reportRefusal();

    data::TDataSet *m_dataSet = nullptr;
    QString m_field;
    int m_listener = 0;
    bool m_updating = false;
    bool m_upper = false;
    std::exception_ptr m_refusal;
};

} // namespace vesko::ui
