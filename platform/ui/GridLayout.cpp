#include "platform/ui/GridLayout.h"

#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vesko::ui {

void GridLayout::save(const QString &path) const {
    QJsonArray cols;
    for (const auto &c : columns)
        cols.append(QJsonObject{{QStringLiteral("field"), c.field},
                                {QStringLiteral("title"), c.title},
                                {QStringLiteral("width"), c.width},
                                {QStringLiteral("visible"), c.visible}});
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("columns"), cols}}).toJson();
    files::saveWhole(path, bytes);
}

std::optional<GridLayout> GridLayout::load(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject() || !doc.object().value(QStringLiteral("columns")).isArray())
        return std::nullopt;
    GridLayout layout;
    for (const auto &v : doc.object().value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        GridColumn c;
        c.field = o.value(QStringLiteral("field")).toString();
        c.title = o.value(QStringLiteral("title")).toString();
        c.width = o.value(QStringLiteral("width")).toInt();
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        if (!c.field.isEmpty())
            layout.columns.append(c);
    }
    return layout;
}

} // namespace vesko::ui
