/*
 * Looks each column up by name in the dataset's current row and tests for null before converting,
 * so the conversions never see a null field.
 */
#include "sinc/writer/SincSelection.h"

#include "platform/data/TField.h"

bool SincDataSetSelection::nulo(QStringView coluna) const {
    return m_ds->FieldByName(coluna)->IsNull();
}

vesko::Currency SincDataSetSelection::valor(QStringView coluna) const {
    const vesko::data::TField *f = m_ds->FieldByName(coluna);
    return f->IsNull() ? vesko::Currency() : f->AsCurrency();
}

QDate SincDataSetSelection::data(QStringView coluna) const {
    const vesko::data::TField *f = m_ds->FieldByName(coluna);
    return f->IsNull() ? QDate() : f->AsDate();
}
