#include "platform/data/DatasetConventions.h"

#include <QRandomGenerator>

namespace vesko::data {

bool ModoDesign = false;
bool IgnoraPK = false;

namespace {
std::function<int()> &entitySource() {
    static std::function<int()> source;
    return source;
}
std::function<qint32()> &keyDraw() {
    static std::function<qint32()> draw;
    return draw;
}
} // namespace

void readDeveloperSwitches(const QStringList &arguments) {
    ModoDesign = arguments.size() > 2 && arguments[2] == QLatin1String("design");
    IgnoraPK = arguments.size() > 3 && arguments[3] == QLatin1String("ignorapk");
}

bool keyRulesInForce() {
    return !(ModoDesign && !IgnoraPK);
}

bool isKeyColumnName(QStringView name) {
    const QString upper = name.toString().toUpper();
    return upper.startsWith(QLatin1String("PK_")) && upper != QLatin1String("PK_AD_REQ") &&
           upper != QLatin1String("PK_ORIGEM");
}

bool isEntityColumnName(QStringView name) {
    return name.toString().toUpper() == QLatin1String("DB");
}

bool columnIsRequired(QStringView name, bool notNull) {
    if (!notNull)
        return false;
    if (!keyRulesInForce())
        return true;
    const QString upper = name.toString().toUpper();
    return !upper.startsWith(QLatin1String("PK_")) && upper.trimmed() != QLatin1String("DB");
}

void setEntityDatabaseNumberSource(std::function<int()> source) {
    entitySource() = std::move(source);
}

int entityDatabaseNumber() {
    return entitySource() ? entitySource()() : -1;
}

void setTemporaryKeyDraw(std::function<qint32()> draw) {
    keyDraw() = std::move(draw);
}

qint32 drawTemporaryKeyValue() {
    if (keyDraw())
        return keyDraw()();
    return qint32(QRandomGenerator::global()->generate());
}

} // namespace vesko::data
