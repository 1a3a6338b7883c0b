#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// The monthly revenue annexes III and IV read the revenue of every level of the classification from
// RECEITA_NIVEL, one line per code: a union of the seven level selects, each keeping only the rows
// that have a code at that level (a row without it would sum into a line with an empty code), in
// code order.
class TDmReceitaNivel : public TDmRelatorioIN09 {
public:
    // `cdsZadiva`: NIVEL, NOME, then the sums the annex prints (III: PREVISTO, MES, ATUAL, DIFMAIS,
    // DIFMENOS and ARRECADAR = PREVISTO - ATUAL; IV: MES, ATUAL).
    vesko::data::TFDQuery cdsZadiva;

    // The statement of the lines: `restricao` continues each level's WHERE (the annex's own
    // condition), then the filters.
    static QString SqlLinhas(bool previsao, const QString &restricao, const FiltroRelatorio &filtro);
    // The statement of the totals over the same rows.
    static QString SqlTotais(bool previsao, const QString &restricao, const FiltroRelatorio &filtro);

    // What the annex cannot show as the suite holds its revenue items, a warning line per item with
    // receipts up to the period's end (or, with `previsao`, a forecast): with `restricao` (a listing
    // of chosen classes) an item whose nature code is empty, which no class holds; with an entity
    // chosen, an item without entity, which no entity's annex holds (`semEntidade`: the other filters).
    static QStringList SqlNaoInformados(bool previsao, const QString &restricao, const FiltroRelatorio &filtro,
                                        const FiltroRelatorio *semEntidade);

protected:
    TDmReceitaNivel(MembroRelatorio membro, bool previsao);
    // Tells the user, before the preview, of the items SqlNaoInformados finds in the period.
    void AvisaNaoInformados(QDate inicio, QDate fim, const QString &restricao, const FiltroRelatorio &filtro,
                            const FiltroRelatorio *semEntidade);
    // Opens the lines and answers the totals' row (forecast, month, up to the month when `previsao`;
    // else month, up to the month).
    QVariantList Abre(QDate inicio, QDate fim, const QString &restricao, const FiltroRelatorio &filtro);

private:
    bool m_previsao;
    vesko::report::DataSetPipeline m_pipeline;
};
