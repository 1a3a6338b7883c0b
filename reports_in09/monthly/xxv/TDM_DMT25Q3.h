#pragma once

#include "platform/report/MemoryDataSource.h"
#include "reports_in09/common/ListagemEmpenhos.h"
#include "reports_in09/monthly/xxv/TDmXXV.h"

// Quadro III of demonstrative XXV, "Empenhos por Unidade Orçamentária": the commitment listing of the
// month (opened from the monthly list, `Tag` 1) or of the whole year (from the demonstratives list,
// `Tag` 2), optionally grouped by budget unit with the unit's sums.
class TDM_DMT25Q3 : public TDmXXV {
public:
    TDM_DMT25Q3();

    QString Vinc, Ving, Mes, codent, NOMEENT;
    int Tag = 1;

    // The listing's columns (ListagemEmpenhos::Colunas()).
    vesko::report::MemoryDataSource cdsDados;

    // The kinds, the "Ordem Impressão" index (-1 when none is chosen), the grouping by unit.
    void Imprime(bool orcamentario, bool extra, int ordem, bool agrupa, bool restos);

    // The listing's filters for the module's fields: one month (the first two characters of `Mes`) for
    // the monthly opening, the whole year otherwise.
    FiltroEmpenhos Filtro(bool orcamentario, bool extra, bool restos) const;

    // The built-in layout, also the dialog's own copy for "Alterar Layout".
    static vesko::report::ReportLayout Layout();
    static QString Modelo() { return QStringLiteral("T25Q3.RTM"); }

protected:
    void AposModelo() override;

private:
    bool m_agrupa = false;
};
