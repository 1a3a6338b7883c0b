#pragma once

#include "pcasp/IPCASP.h"

#include <QString>

class TPCASP;

// Source-of-funds conditions for a caller's WHERE clause: the empty text means no condition, and
// none carries a leading AND. Aliases are the caller's own table names, inserted as given (blank ones
// included: some conditions are written for an unaliased table).
namespace pcasp {

QString FiltroRecursosLivres(TPCASP &motor, const QString &Alias);
QString FiltroNaturezaDespesa(TPCASP &motor, const QString &Natureza, const QString &Detalhe);
QString FiltroFonteEmendas(TPCASP &motor, const QString &Alias, TOpcaoEmenda Opcao, PCASPLista *Lista);
QString FiltroFonteAplicacao(TPCASP &motor, const QString &Alias, TOpcaoAplicacao Opcao, PCASPLista *Lista);
QString FiltroFonteCategoria(TPCASP &motor, const QString &AliasA, const QString &AliasB,
                             TCategoriaFonte Opcao, PCASPLista *Lista);

} // namespace pcasp
