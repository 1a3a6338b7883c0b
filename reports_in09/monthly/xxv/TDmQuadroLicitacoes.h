#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/monthly/xxv/TDmXXV.h"

#include <QDate>

// Quadros I and II of demonstrative XXV: the completed procurement procedures dated in the month with
// their contracts, one line per bidder and contract, grouped by modality. Quadro I holds the procedures
// of the fiscal year, Quadro II those of earlier years (their number's year before the date's) that
// reach the month. The vínculo does not apply to procurement.
class TDmQuadroLicitacoes : public TDmXXV {
public:
    // LICIT, PROCLIC, PROCESSO, DATAE, INSMF, INSMF_1, DISCR, VALCON, DTHOM, DTASSI, DTPUBL.
    vesko::report::MemoryDataSource cdsDados;

protected:
    TDmQuadroLicitacoes(MembroRelatorio membro, bool anteriores);
    void Imprime(const QString &vinc, const QString &ving, const QString &nomeEnt, const QString &codEnt,
                 const QString &mes, QDate dtIni, QDate dtFim);

private:
    bool m_anteriores;
};

class TDM_DMT25Q1 : public TDmQuadroLicitacoes {
public:
    TDM_DMT25Q1();
    void Imprime(const QString &vinc, const QString &ving, const QString &nomeEnt, const QString &codEnt,
                 const QString &mes, QDate dtIni, QDate dtFim) {
        TDmQuadroLicitacoes::Imprime(vinc, ving, nomeEnt, codEnt, mes, dtIni, dtFim);
    }
};

class TDM_DMT25Q2 : public TDmQuadroLicitacoes {
public:
    TDM_DMT25Q2();
    void IMprimir(const QString &vinc, const QString &ving, const QString &nomeEnt, const QString &codEnt,
                  const QString &mes, QDate dtIni, QDate dtFim) {
        TDmQuadroLicitacoes::Imprime(vinc, ving, nomeEnt, codEnt, mes, dtIni, dtFim);
    }
};
