#pragma once

#include <QString>
#include <QVariant>

class TPCASP;

// The current-account fragments: the column names, select list and grouping with which a query over
// the journal rows breaks an account's balance down the way each state's court defines its current
// accounts. ContaCorrente hands a request to the builder of the engine's chart state; the builders
// are public so that their tables can be asked directly.
namespace pcasp {

QVariant ContaCorrente(TPCASP &motor, int Tipo, const QString &TipoRetorno);

QVariant ContaCorrenteAC(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteAM(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteBA(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteMT(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteMG(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteMS(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePA(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePB(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePR(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePE(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePI(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteRO(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteRR(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteSE(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrenteSP(TPCASP &motor, int Tipo, const QString &TipoRetorno);
QVariant ContaCorrentePadrao(TPCASP &motor, int Tipo, const QString &TipoRetorno);

} // namespace pcasp
