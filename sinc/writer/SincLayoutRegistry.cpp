/*
 * Keeps one process-wide table from year and writer name to layout factory, filled by the group
 * functions and read by lookups. Year 0 holds the shared entries, which serve as a fallback from
 * the first common year on.
 */
#include "sinc/writer/SincLayoutRegistry.h"

#include "sinc/writer/SincLayouts.h"

#include <QMap>
#include <QPair>

#include <algorithm>

namespace {

struct Registry {
    QMap<QPair<int, QString>, SincLayoutFactory> factories;
    bool programLayouts = false;
};

Registry &registry() {
    static Registry r;
    return r;
}

} // namespace

void RegistraLayout(int ano, const QString &nome, SincLayoutFactory factory) {
    registry().factories.insert({ano, nome}, std::move(factory));
}

const SincLayoutFactory *LayoutRegistrado(int ano, const QString &nome) {
    const auto &f = registry().factories;
    auto it = f.constFind({ano, nome});
    // The year's own entry wins. With only a year 0 entry, 2025 finds it and 2022 gets nullptr.
    if (it == f.constEnd() && ano >= PrimeiroAnoLayoutsComuns)
        it = f.constFind({0, nome});
    // The pointer leads into the map, so it must not be used after RemoveLayoutsRegistrados.
    return it == f.constEnd() ? nullptr : &it.value();
}

QStringList LayoutsRegistrados(int ano) {
    QStringList out;
    // A name registered both for year 0 and for this year is listed once.
    for (auto it = registry().factories.cbegin(); it != registry().factories.cend(); ++it)
        if ((it.key().first == ano || (it.key().first == 0 && ano >= PrimeiroAnoLayoutsComuns)) &&
            !out.contains(it.key().second))
            out.append(it.key().second);
    std::sort(out.begin(), out.end());
    return out;
}

void RemoveLayoutsRegistrados() {
    registry().factories.clear();
    registry().programLayouts = false;
}

void RegistraLayoutsSinc() {
    if (registry().programLayouts)
        return;
    registry().programLayouts = true;
    RegistraLayoutsOrcamento();
    RegistraLayoutsDespesa();
    RegistraLayoutsReceita();
    RegistraLayouts2022();
    RegistraLayouts2021();
}
