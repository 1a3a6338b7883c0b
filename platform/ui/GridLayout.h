#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vesko::ui {

struct GridColumn {
    QString field; // the dataset field the column shows
    QString title;
    int width = 0; // pixels at the default font
    bool visible = true;
};

// The saved column layout of a grid: which fields, in which order, with which titles and widths. The
// file is a small UTF-8 JSON document; only the grid that wrote it reads it back.
struct GridLayout {
    QList<GridColumn> columns;

    // Creates or replaces the file whole; a failure raises vesko::Error naming it.
    void save(const QString &path) const;
    // nullopt when the file is missing or is no layout (the grid keeps its own columns then).
    static std::optional<GridLayout> load(const QString &path);
};

} // namespace vesko::ui
