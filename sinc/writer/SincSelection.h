#pragma once

#include "platform/data/TDataSet.h"
#include "platform/sys/Currency.h"

#include <QDate>
#include <QStringView>

#include <memory>

// The rows a layout writer selected (CdsAux): the file procedure sizes the per-file progress bar by
// the count and walks the rows; the layout reads the current row from its own dataset.
class SincSelection {
public:
    virtual ~SincSelection() = default;
    virtual int recordCount() const = 0;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
};

// A dataset as a selection: a layout opens its query (the data module's CdsAux) and answers
// `SincDataSetSelection(dm.CdsAux)`, kept as a member of the layout; GravaRegistro then reads the
// dataset's current row, by column name through the readers below or on the dataset itself.
class SincDataSetSelection : public SincSelection {
public:
    explicit SincDataSetSelection(vesko::data::TDataSet &dataSet) : m_ds(&dataSet) {}
    int recordCount() const override { return m_ds->Active() ? m_ds->RecordCount() : 0; }
    bool atEnd() const override { return !m_ds->Active() || m_ds->Eof(); }
    void next() override { m_ds->Next(); }

    // The current row's column; a null reads as zero, as an invalid date.
    bool nulo(QStringView coluna) const;
    vesko::Currency valor(QStringView coluna) const;
    QDate data(QStringView coluna) const;

protected:
    // A selection over a dataset of its own.
    explicit SincDataSetSelection(std::unique_ptr<vesko::data::TDataSet> proprio)
        : m_proprio(std::move(proprio)), m_ds(m_proprio.get()) {}
    vesko::data::TDataSet &dataSet() const { return *m_ds; }

private:
    std::unique_ptr<vesko::data::TDataSet> m_proprio;
    vesko::data::TDataSet *m_ds;
};
