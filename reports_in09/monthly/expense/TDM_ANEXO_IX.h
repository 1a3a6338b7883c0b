#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex IX, the summary of investments: the investment commitments up to the month's end
// (mode "Acumulado") or of the month alone (mode "Mes"), with what was paid for incorporable assets
// and for assets of common use, what is still to pay and what was committed; optionally by expense
// element with subtotals. A commitment whose element has no name is listed with an empty name.
class TDM_ANEXO_IX : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_IX();

    // CATEC, CFPRO, CODLO, NEMPG, DATAE, INCORPORAVEL, USOCOMUM, VADEM, APAGAR, PRODU, ELEMENTO,
    // ELEMENTONOME.
    vesko::report::MemoryDataSource cdsAnalitico;

    void Imprimir(QDate dtIni, QDate dtFim, const QString &Mes, const QString &Vinc, const QString &Ving,
                  const QString &CodEnt, const QString &msg, bool ckGrupo);

    static QString Sql(const FiltroRelatorio &f, bool soDoMes, bool agrupado);

protected:
    void AposModelo() override;

private:
    bool m_agrupado = false;
};
