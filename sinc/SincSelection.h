#pragma once

#include "platform/data/TDataSet.h"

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
// dataset's current row.
class SincDataSetSelection final : public SincSelection {
public:
    explicit SincDataSetSelection(vesko::data::TDataSet &dataSet) : m_ds(dataSet) {}
    int recordCount() const override { return m_ds.Active() ? m_ds.RecordCount() : 0; }
    bool atEnd() const override { return !m_ds.Active() || m_ds.Eof(); }
    void next() override { m_ds.Next(); }

private:
    vesko::data::TDataSet &m_ds;
};
