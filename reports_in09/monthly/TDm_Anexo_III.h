#pragma once

#include "reports_in09/monthly/TDmReceitaNivel.h"

// Monthly annex III, the revenue trial balance: forecast, collection in the month and up to it and
// what is still to collect, by entity, vínculo and source of funds.
class TDm_Anexo_III : public TDmReceitaNivel {
public:
    TDm_Anexo_III();

    void Imprimir(QDate dtIni, QDate dtFim, const QString &Mes, const QString &CodEnt, const QString &ving,
                  const QString &vinc, const QString &indu, const QString &fong, const QString &fonc,
                  const QString &fonr);

    // The filters on RECDIS, in the order the statement takes them.
    static FiltroRelatorio Filtros(const QString &CodEnt, const QString &ving, const QString &vinc,
                                   const QString &indu, const QString &fong, const QString &fonc,
                                   const QString &fonr);
};

// Monthly annex IV, the local revenues: the classes 11 to 16 only, collection in the month and up to
// it; the entity is the one chosen in the main window.
class TDm_Anexo_IV : public TDmReceitaNivel {
public:
    TDm_Anexo_IV();

    void Imprimir(QDate DtIni, QDate DtFim, const QString &Mes, const QString &vinc, const QString &ving);

    static QString Restricao(); // the classes 11 to 16, at the second level
};
