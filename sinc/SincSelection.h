#pragma once

// The rows a layout writer selected (CdsAux): the file procedure sizes the per-file progress bar by
// the count and walks the rows; the layout reads the current row from its own dataset.
class SincSelection {
public:
    virtual ~SincSelection() = default;
    virtual int recordCount() const = 0;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
};
