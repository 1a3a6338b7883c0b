#include "platform/ui/GridEditing.h"

#include "platform/data/DataErrors.h"
#include "platform/ui/DataSetGrid.h"

#include <QAbstractButton>

namespace vesko::ui {

bool finishEditingIn(QWidget &window) {
    for (DataSetGrid *grid : window.findChildren<DataSetGrid *>())
        if (!grid->finishEditing())
            return false;
    return true;
}

bool confirmRows(std::initializer_list<DataSetGrid *> grids) {
    for (DataSetGrid *grid : grids) {
        data::DataSetModel *model = grid->dataSetModel();
        if (!model || model->submit() || !model->lastException())
            continue;
        try {
            std::rethrow_exception(model->lastException());
        } catch (const data::AbortError &) {
            return false;
        } catch (...) {
            // reported by the save that posts the row again
        }
    }
    return true;
}

} // namespace vesko::ui
