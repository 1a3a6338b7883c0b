#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/Value.h"

#include <QString>

#include <functional>
#include <optional>

namespace vesko::data {

class TDataSet;

enum class FieldKind { Data, Calculated, Lookup };

// A field of a dataset: reads and writes the column of the current record. The dataset owns it;
// FieldByName resolves a name once, and a caller may keep the pointer for as long as the dataset
// keeps its columns (a dataset reopened with the same column names keeps its field objects).
//
// Conversions: texts in the system locale's forms, a text that is no
// number or date raises vesko::ConversionError, an out-of-range number raises the range error, and a
// text longer than the field is cut to its size (program code assigning a value; what a user types
// goes through setTyped, which refuses instead). A null field reads as "", 0, false or an invalid
// date.
class TField {
public:
    TField(TDataSet *dataSet, const QString &name, FieldType type, int size, FieldKind kind);

    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool isData() const { return m_kind == FieldKind::Data; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    int Precision() const { return m_precision; }
    int Scale() const { return m_scale; }
    void setPrecision(int p, int scale) {
        m_precision = p;
        m_scale = scale;
    }

    bool Required() const { return m_required; }
    void setRequired(bool on) {
        m_required = on;
        m_requiredSet = true;
    }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool Visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    ProviderFlags providerFlags() const { return m_providerFlags; }
    void setProviderFlags(ProviderFlags flags) {
        m_providerFlags = flags;
        m_flagsSet = true;
    }
    const QString &DisplayLabel() const { return m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // The label when set, else the name: what the messages name.
    QString DisplayName() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    const QString &DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    const QString &EditFormat() const { return m_editFormat; }
    void setEditFormat(const QString &f) { m_editFormat = f; }
    // Numeric range; both zero (the default) means the type's own range only.
    double MinValue() const { return m_minValue; }
    double MaxValue() const { return m_maxValue; }
    void setMinValue(double v) { m_minValue = v; }
    void setMaxValue(double v) { m_maxValue = v; }

    // Lookup fields: the value of LookupResultField in the first record of LookupDataSet whose
    // LookupKeyFields equal this dataset's KeyFields (one or more names joined by ";"); NULL when
    // none matches or the lookup dataset is closed.
    TDataSet *LookupDataSet() const { return m_lookupDataSet; }
    const QString &KeyFields() const { return m_keyFields; }
    const QString &LookupKeyFields() const { return m_lookupKeyFields; }
    const QString &LookupResultField() const { return m_lookupResultField; }
    void setLookup(TDataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                   const QString &lookupResultField);

    bool IsNull() const;
    void Clear();
    // The raw value, in the field's storage kind.
    const Value &AsValue() const;
    void setValue(const Value &v);
    // The value the record had when it was read (the change log's original), or the current one.
    Value OldValue() const;
    // Declared before opening (addField and the like), not created for a column of the source.
    bool isPersistent() const { return m_persistent; }

    QString AsString() const;
    void setAsString(const QString &v);
    // The value as a screen shows it (numbers and dates in the display format, "#,0.00" showing
    // 150000 as "150.000,00") and as an editor starts from it (the edit format, else the plain value,
    // "150000", which reads back as typed); without a format both are AsString, but that an amount
    // (a money field, or a decimal of two places) shows as money, ",0.00".
    enum class TextUse { Display, Edit };
    QString textOf(const Value &v, TextUse use) const;
    QString DisplayText() const { return textOf(AsValue(), TextUse::Display); }
    QString EditText() const { return textOf(AsValue(), TextUse::Edit); }
    // What a user typed into an edit or a grid cell: numbers read the Brazilian way, an empty text
    // clears. Nothing is cut or changed in silence: a text longer than the field or with characters the
    // database cannot hold raises InputError, a text that is no number or date ConversionError, both
    // naming the field; the field keeps its value.
    void setTyped(const QString &text);
    // The longest text a typed entry may hold (the column's size, or the narrower limit set); 0 when
    // the field has no limit.
    int typedLimit() const;
    // What the court takes may be narrower than the column that holds it: the user is held to that.
    void setTypedLimit(int characters) { m_typedLimit = characters; }
    int AsInteger() const;
    void setAsInteger(int v) { setValue(Value(qint64(v))); }
    qint64 AsLargeInt() const;
    void setAsLargeInt(qint64 v) { setValue(Value(v)); }
    double AsFloat() const;
    void setAsFloat(double v) { setValue(Value(v)); }
    Currency AsCurrency() const;
    void setAsCurrency(Currency v) { setValue(Value(v)); }
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime &v) { setValue(Value(v)); }
    QDate AsDate() const { return AsDateTime().date(); }
    void setAsDate(QDate d) { setValue(Value(d)); }
    bool AsBoolean() const;
    void setAsBoolean(bool v) { setValue(Value(v)); }
    QByteArray AsBytes() const;
    void setAsBytes(const QByteArray &v) { setValue(Value(v)); }

    // Converts a value to what this field stores, raising as an assignment would.
    Value convert(const Value &v) const;

    // Called before a new value is stored (may raise to refuse it) and after.
    std::function<void(TField &)> OnValidate;
    std::function<void(TField &)> OnChange;

private:
    friend class TDataSet;
    Value checkRange(const Value &v) const;

    TDataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_index = -1;
    int m_slot = -1; // column of the record store (data fields) or of the calculated buffer
    int m_precision = 0;
    int m_scale = 0;
    int m_typedLimit = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    bool m_persistent = false;
    bool m_requiredSet = false; // persistent fields keep what their owner set, else take the column's
    bool m_flagsSet = false;
    ProviderFlags m_providerFlags = ProviderFlag::InUpdate | ProviderFlag::InWhere;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;
    double m_minValue = 0;
    double m_maxValue = 0;
    TDataSet *m_lookupDataSet = nullptr;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
};

} // namespace vesko::data
