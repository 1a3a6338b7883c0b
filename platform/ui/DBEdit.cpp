#include "platform/ui/DBEdit.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/sys/Errors.h"

#include <QDate>

namespace vesko::ui {

DBEdit::DBEdit(QWidget *parent) : MaskedEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { write(text); });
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
            if (event == data::DataEvent::Destroyed) {
                m_dataSet = nullptr;
                m_listener = 0;
                return;
            }
            if (!m_updating)
                refresh();
        });
    refresh();
}

void DBEdit::refresh() {
    m_updating = true;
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
    try {
        if (m_dataSet->State() == data::DataSetState::Browse)
            m_dataSet->Edit();
        QString v = value();
        if (m_upper)
            v = v.toUpper();
        if (f->DataType() == data::FieldType::Date) {
            const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid())
                f->setAsDate(d);
            else
                f->Clear();
        } else if (v.isEmpty()) {
            f->Clear();
        } else {
            f->setAsString(v);
        }
    } catch (const Error &) {
        // A value the field refuses stays on screen; posting reports it.
    }
    m_updating = false;
}

} // namespace vesko::ui
