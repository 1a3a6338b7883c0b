#pragma once

#include "registrations/grids/SalvaComplemento.h"

#include <QDate>
#include <QString>

#include <memory>

// The locks of an entity (TABEMPRESA.TRAVA and TRAVADIARIO) refuse changes to what they cover, and
// the withholding codes and adjusted ISS/IRRF values are completed after the period was closed.
// The locks are lifted, the lists saved and the locks put back in one transaction, committed only
// with the locks back: no other session ever sees the entity unlocked, and a failure anywhere rolls
// the whole step back, locks included.
struct TravaEntidade {
    QString empresa;
    QDate Trava;       // null: no lock
    QDate TravaDiario; // null: no lock

    // Why a save without an entity typed stops: there are no locks to lift.
    static QString SemEntidade();
    // The save options with the lifting around the lists: `base` gives the messages.
    static OpcoesSalva Levantando(const std::shared_ptr<TravaEntidade> &trava, OpcoesSalva base);
};
