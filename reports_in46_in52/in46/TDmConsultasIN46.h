#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/MemoryDataSource.h"
#include "reports_in46_in52/in46/TDmIN46.h"

#include <QDate>
#include <QString>

// The IN 46/2017 demonstratives that are one query of the fiscal year's database each. Every value a
// filter takes (entity, vínculo group and code, the period) is bound.

// Nº 2, the voluntary transfers: the agreements of type 2 with their CNPJs and situation.
class TDm_TransfVolun : public TDmIN46 {
public:
    TDm_TransfVolun();
    vesko::data::TFDQuery cdsDados;
    void Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni, QDate dtFim);
    static QString Sql(const FiltroRelatorio &filtro);
};

// Nº 3, the year's additional credits with the running appropriation: each credit starts from where
// the previous one ended, beginning with the initial appropriation of the budget lines.
//
// The rows and their running figures are those of the statement CAM03 (CarregaCreditosAdicionais).
class TDm_DMT3_46 : public TDmIN46 {
public:
    TDm_DMT3_46();
    vesko::report::MemoryDataSource linhas; // the credits with SaldoIni and SaldoFim
    vesko::Currency DOTACAO;
    // The dates passed are not used: the period is the hub's.
    void Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni, QDate dtFim);
    static QString Sql(const FiltroRelatorio &filtro);
    static QString SqlDotacao(const QString &CodEnt);
};

// Nº 6, the budget execution by government function over the period.
class TDm_RelFuncao : public TDmIN46 {
public:
    TDm_RelFuncao();
    vesko::data::TFDQuery cdsDados;
    void Imprime(const QString &CodEnt, const QString &VinG, const QString &VinC, QDate dtIni, QDate dtFim);
    static QString Sql(const FiltroRelatorio &filtro);
};

// The hub's period and vínculo edits as the members read them (the hub hands nº 2 and nº 6 no field);
// without an open hub, the fiscal year and no vínculo.
QDate PeriodoHubIni();
QDate PeriodoHubFim();
QString VinculoHubGrupo();
QString VinculoHubCodigo();
