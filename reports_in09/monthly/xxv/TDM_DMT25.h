#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/monthly/xxv/TDmXXV.h"

#include <QDate>

// Demonstrative XXV, "Quadro Sintético da Despesa Pública": the payments made in the fiscal year of
// the budget liquidations dated in the month, one line per payment order of a liquidation, with the
// bidding modality's court code, the creditor and the invoice that backs the liquidation.
class TDM_DMT25 : public TDmXXV {
public:
    TDM_DMT25();

    // MODLICIT, PROC, NOMECREDOR, INSMF, NEMPG, NUMSUB, DATAE, TIPODOC, NOTA, ORDPG, VALOR, LICIT, NUMLIC.
    vesko::report::MemoryDataSource cdsDados;

    void Imprime(const QString &vinc, const QString &ving, const QString &nomeEnt, const QString &codEnt,
                 const QString &mes, QDate dtIni, QDate dtFim);

    // The court's code of a commitment's modality text: the first of "CONCORRENCIA" (CP), "TOMADA" (TP),
    // "CONVITE" (CC), "CONCURSO" (CO), "LEILAO" (LL), "PREGAO" (PR) the text holds, else "NA". The text
    // is compared in capitals without accents, as the suite's users type it either way.
    static QString ModalidadeLicitacao(const QString &texto);
};
