#pragma once

#include "platform/data/TDataSet.h"

#include <QAbstractTableModel>

#include <exception>
#include <vector>

Q_DECLARE_METATYPE(vesko::Currency)

namespace vesko::data {

// A table model over a dataset, for the grids: one column per visible field, one row per record of
// the dataset's view (its order and filter), and, while a record is being inserted, a row for it
// where the dataset will put it.
//
// Edits go through the dataset as a data-aware grid's do: changing a cell moves the dataset to that
// record (which confirms a change pending on another one) and puts it in edit state; the change is
// confirmed when the dataset moves on, on submit() (a changed record is posted, an untouched new one
// dropped) and dropped on revert(). The model follows the dataset's own events, whoever causes
// them, so a form's code and the grid can work on the dataset side by side.
//
// A text typed into a cell reaches its field as typed text (TField::setTyped: numbers the Brazilian
// way, nothing cut). Cells show the field's display format; the edit role gives the text an editor
// starts from (the edit format, else the plain value).
//
// A failure of the dataset (a refused value, a required field, an event handler's refusal) is not
// thrown through Qt: the operation answers false and errorOccurred carries the message.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The cell's value in its own type (qlonglong, double, vesko::Currency, QString, QDate ...),
        // null when empty.
        FieldValueRole = Qt::UserRole + 1,
    };

    explicit DataSetModel(TDataSet *dataSet, QObject *parent = nullptr);
    ~DataSetModel() override;

    TDataSet *dataSet() const { return m_ds; }
    TField *fieldAt(int column) const;
    // The column of a visible field; -1 when none.
    int columnOf(QStringView fieldName) const;
    // The row of the dataset's current record (the new one while inserting); -1 when none.
    int currentRow() const { return m_current; }
    // Moves the dataset to the record of a row.
    bool setCurrentRow(int row);
    const QString &lastError() const { return m_lastError; }
    // The failure of the last operation, to hand to the program's handler; null after a success.
    std::exception_ptr lastException() const { return m_lastException; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // One row at a time: at the end the dataset appends, elsewhere it inserts before that row.
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool submit() override;
    void revert() override;

signals:
    void currentRowChanged(int row);
    // The dataset went into or out of edit or insert state.
    void stateChanged();
    void errorOccurred(const QString &message);

private:
    void onEvent(DataEvent event);
    void sync();
    void reset();
    std::vector<TField *> visibleFields() const;
    std::vector<quint64> takeRows(int *insertRow) const;
    int findCurrent() const;
    void updateCurrent();
    const Row *rowAt(int row, bool *pending) const;
    Value valueAt(int row, TField &field) const;
    bool attempt(const std::function<void()> &op);
    void moveTo(int row);

    TDataSet *m_ds;
    int m_listener = 0;
    std::vector<TField *> m_fields;
    std::vector<quint64> m_rows; // record serials as shown; 0 is the record being inserted
    int m_insertRow = -1;
    int m_current = -1;
    DataSetState m_state = DataSetState::Inactive;
    QString m_lastError;
    std::exception_ptr m_lastException;
};

} // namespace vesko::data
