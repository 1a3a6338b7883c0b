/*
 * Keeps an edit and one dataset field in step, both ways. Dataset events reach refresh(), which
 * puts the record's value on screen; each user edit reaches write(), which puts a browsing dataset
 * into edit state and stores the text. m_updating keeps the two from feeding each other. A refusal
 * caught in write() waits in m_refusal until editingFinished reports it.
 */
#include "platform/ui/DBEdit.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Application.h"

namespace vesko::ui {

DBEdit::DBEdit(QWidget *parent) : MaskedEdit(parent) {
    // textEdited fires for the user's edits but not for setText(), unlike textChanged.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { write(text); });
    connect(this, &QLineEdit::editingFinished, this, [this] { reportRefusal(); });
}

DBEdit::~DBEdit() {
    if (m_dataSet && m_listener)
        m_dataSet->removeListener(m_listener);
}

void DBEdit::setDataSource(data::TDataSet *dataSet, const QString &field) {
    if (m_dataSet && m_listener)
        m_dataSet->removeListener(m_listener);
    m_dataSet = dataSet;
    m_field = field;
    m_listener = 0;
    setProperty("dataField", field);
    if (m_dataSet)
        m_listener = m_dataSet->addListener([this](data::TDataSet &, data::DataEvent event) {
            // Forgetting the dataset here keeps the destructor and setDataSource() from calling
            // removeListener() on a dead object.
            if (event == data::DataEvent::Destroyed) {
                m_dataSet = nullptr;
                m_listener = 0;
                return;
            }
            // Events raised by write() itself must not redraw the text under the user's cursor.
            if (!m_updating)
                refresh();
        });
    refresh();
}

data::TField *DBEdit::boundField() const {
    return m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_field) : nullptr;
}

void DBEdit::refresh() {
    m_updating = true;
    m_refusal = nullptr;
    data::TField *f = (m_dataSet && m_dataSet->Active()) ? m_dataSet->FindField(m_field) : nullptr;
    if (!f || f->IsNull())
        setValue(QString());
    else if (f->DataType() == data::FieldType::Date)
        setValue(f->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    else
        setValue(f->AsString());
    m_updating = false;
}

void DBEdit::write(const QString &) {
    if (!m_dataSet || !m_dataSet->Active())
        return;
    data::TField *f = m_dataSet->FindField(m_field);
    if (!f)
        return;
    m_updating = true;
    m_refusal = nullptr;
    try {
        if (m_dataSet->State() == data::DataSetState::Browse)
            m_dataSet->Edit();
        QString v = value();
        if (m_upper)
            v = v.toUpper();
        // A date is judged once the mask is full: "31/0" on the way to "31/03/2025" is no refusal.
        if (f->DataType() != data::FieldType::Date)
            f->setTyped(v);
        else if (!hasAcceptableInput() || value().isEmpty())
            f->Clear();
        else
            f->setTyped(text()); // the date as shown, with its slashes

    } catch (const Error &) {
        // Told when the user leaves the edit, not at every keystroke of a text still being typed.
        m_refusal = std::current_exception();
    }
    m_updating = false;
}

void DBEdit::reportRefusal() {
    if (!m_refusal)
        return;
    // The copy keeps the exception alive should a refresh() during the report reset m_refusal.
    const std::exception_ptr refusal = m_refusal;
    handleException(this, refusal);
    setFocus();
}

} // namespace vesko::ui
