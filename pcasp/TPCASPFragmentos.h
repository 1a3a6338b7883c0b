#pragma once

#include "pcasp/IPCASP.h"

#include <QString>
#include <QVariant>

#include <functional>

class TPCASP;

// The engine operations that build SQL fragments (current-account detail per chart state, the MSC
// information complements, source-of-funds filters, source-complement lists). They live in a
// subsystem of their own, which fills these slots once at start-up; TPCASP's operations of the same
// names call them. A slot left empty raises vesko::Error when its operation is called.
struct TPCASPFragmentos {
    std::function<QVariant(TPCASP &, int Tipo, const QString &TipoRetorno)> ContaCorrente;
    std::function<QVariant(TPCASP &, int Tipo, const QString &TipoRetorno)> CamposMSC;
    std::function<QVariant(TPCASP &, int Tipo, const QString &TipoRetorno)> CamposMSCFonro;
    std::function<QString(TPCASP &, const QString &Alias)> FiltroRecursosLivres;
    std::function<QString(TPCASP &, const QString &Natureza, const QString &Detalhe)> FiltroNaturezaDespesa;
    std::function<QString(TPCASP &, const QString &Alias, TOpcaoEmenda, PCASPLista *)> FiltroFonteEmendas;
    std::function<QString(TPCASP &, const QString &Alias, TOpcaoAplicacao, PCASPLista *)>
        FiltroFonteAplicacao;
    std::function<QString(TPCASP &, const QString &AliasA, const QString &AliasB, TCategoriaFonte,
                          PCASPLista *)>
        FiltroFonteCategoria;
    std::function<bool(TPCASP &, PCASPLista *Controle, const QString &Fonte, const QString &DespesaReceita,
                       const QString &Funcao, const QString &NaturezaReceita, int TipoEntidade)>
        ComplementosFonte;
    std::function<bool(TPCASP &, PCASPLista *Controle, const QString &Fonte, int TipoEntidade)>
        ComplementosFonteGeral;
};

// The process's slots, filled by the query-fragment subsystem.
TPCASPFragmentos &FragmentosPCASP();
