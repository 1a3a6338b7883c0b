#include "platform/ui/GridEditing.h"

#include "platform/ui/DataSetGrid.h"

#include <QAbstractButton>

namespace vesko::ui {

bool finishEditingIn(QWidget &window) {
    for (DataSetGrid *grid : window.findChildren<DataSetGrid *>())
        if (!grid->finishEditing())
            return false;
    return true;
}

} // namespace vesko::ui
