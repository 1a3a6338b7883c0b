#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex VIII, the expense trial balance: per budget line the authorised amount (the initial
// appropriation with its ordinary changes, and the special and extraordinary credits), what was
// committed and the difference, from 1 January to the month's last day, under power, budget unit,
// local and functional code. Three statements in all: the lines, what was committed by line and the
// four kinds of budget change by line, the sums looked up in memory.
class TDM_ANEXO_VIII : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_VIII();

    // ORG, ORGAO, UNID, UNIDADE, CODLO, LOCAL, CFPRO, PROJATIV, CATEC, CATEGORIA, FICHA, DOTAC, ACAO,
    // then Realizada, OrcaMais, OrcaMenos, ExtraMais, ExtraMenos, Orcamentario, Extraorcamentario,
    // Total, Diferenca.
    vesko::report::MemoryDataSource cdsAnalitico;

    void Imprimir(QDate dtIni, QDate dtFim, const QString &mes, const QString &vinc, const QString &ving,
                  const QString &codEnt);
    // Reads the lines and their amounts up to the end date into cdsAnalitico; `porAlteracao` reads the
    // budget changes by one statement of each kind (the way they were read before, for comparison).
    void Carrega(QDate dtFim, const QString &vinc, const QString &ving, const QString &codEnt, bool porAlteracao = false);

    // The lines and the sums, each continued by its filter list (C on the commitments, B on the budget
    // lines): the four kinds of change in one grouped read (ORCA_MAIS, ORCA_MENOS, EXTRA_MAIS,
    // EXTRA_MENOS), or each kind alone.
    static QString SqlAnalitico(const FiltroRelatorio &b);
    // The statements whose rows the warning names (see AvisaNaoInformados), with the line filters.
    static QStringList SqlNaoInformados(const FiltroRelatorio &b);
    static QString SqlRealizada(const FiltroRelatorio &c);
    static QString SqlAlteracoes(const FiltroRelatorio &b);
    static QString SqlAlteracao(bool ordinaria, bool aumento, const FiltroRelatorio &b);
    // The group header's name of a functional code: the action's, unless the code has no action.
    static QString NomeFuncional(const QString &cfpro, const QString &acao, const QString &projativ);
};
