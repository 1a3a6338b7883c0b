#pragma once

#include "sinc/writer/SincLayout.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vesko::db {
class Attachment;
}

// The budget layouts (planning, programmes, actions, revenue estimate, budget units,
// appropriations, managing units, authorisers, budget update) by writer name, for the layout
// registry of the generation.
class LayoutsOrcamento {
public:
    // In the generation's order.
    static QStringList Writers();
    // nullptr for a writer that is not one of these.
    static std::unique_ptr<SincLayout> Cria(const QString &writer, vesko::db::Attachment &db, int ano);
    // The revenue estimate is delivered with the first bimester only: the generation does not call
    // its writer in any other bimester, even with its box ticked.
    static bool ChamaNoBimestre(const QString &writer, const QString &BIMESTRE);
};
