#pragma once

#include "platform/ui/MaskedEdit.h"

#include <QPointer>

namespace vesko::data {
class TDataSet;
}

namespace vesko::ui {

// An edit bound to one field of a dataset: it shows the current record's value, follows the cursor
// and the dataset's changes, and a change typed by the user puts the dataset in edit state (browse
// → edit) and writes the field. A date field takes the text as "dd/MM/yyyy"; an empty or incomplete
// text clears the field. The mask, when given, is in MaskedEdit's notation; the value written is
// MaskedEdit::value(). The control carries the property "dataField", so the forms' browse and edit
// switches treat it as data-aware.
class DBEdit : public MaskedEdit {
    Q_OBJECT

public:
    explicit DBEdit(QWidget *parent = nullptr);
    ~DBEdit() override;

    void setDataSource(data::TDataSet *dataSet, const QString &field);
    const QString &dataField() const { return m_field; }
    // Typed letters become upper case (the state codes).
    void setUpperCase(bool on) { m_upper = on; }

    // Shows the current record's value again.
    void refresh();

private:
    void write(const QString &text);

    data::TDataSet *m_dataSet = nullptr;
    QString m_field;
    int m_listener = 0;
    bool m_updating = false;
    bool m_upper = false;
};

} // namespace vesko::ui
