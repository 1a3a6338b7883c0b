#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex X, the additional credits opened from January up to the month: one printed line per
// month and kind of source, with the budget law, the last decree of the line and the amounts split
// into supplementary and special credits. Reductions are never listed.
class TDM_ANEXO_X : public TDmRelatorioIN09 {
public:
    TDM_ANEXO_X();

    // LEI, DTLEI, DECRETO, MES, IE, VALOR, FICHA, DOTAC, DTLAN, CREDITO, SUPLEMENTAR, ESPECIAL.
    vesko::report::MemoryDataSource cdsAnalitico;

    void Imprimir(QDate DtIni, QDate DtFim, const QString &vinc, const QString &ving, const QString &mes,
                  const QString &codEnt);

    static QString Sql(const FiltroRelatorio &f);
    // "Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito", "Superávit de Previsão".
    static QString Especie(const QVariant &ie);
    // True when the increase is a supplementary credit: the line has an appropriation, or else a
    // kind of credit other than "ES"; a line without either is a special credit.
    static bool Suplementar(const QVariant &dotac, const QVariant &credito);
    // The statement that names the credits of lines without appropriation nor kind of credit.
    static QString SqlSemTipo(const FiltroRelatorio &f);
};
