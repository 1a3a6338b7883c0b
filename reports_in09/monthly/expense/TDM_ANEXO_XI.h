#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex XI, the committed expense per budget unit from January up to the month: one line per
// local and functional code, the amount under projects or activities by the first digit of the
// project or activity (odd: project). Extra-budget lines are left out; a line whose kind is not
// recorded counts as a budget line.
class TDM_ANEXO_XI : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_XI();

    // CODLO, LOCAL, CFPRO, NOME, PROJATIV, VADEM, PROJETO, ATIVIDADE.
    vesko::report::MemoryDataSource cdsAnalitico;

    void Imprime(QDate dtIni, QDate dtFim, const QString &Vinc, const QString &VinG, const QString &mes,
                 const QString &codEnt, const QString &nomeEnt);

    static QString Sql(const FiltroRelatorio &f);
    // The statements whose rows the warning names (see AvisaNaoInformados), with the same filters.
    static QStringList SqlNaoInformados(const FiltroRelatorio &f);
    static bool Projeto(const QString &projativ);
};
