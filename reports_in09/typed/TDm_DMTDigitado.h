#pragma once

#include "platform/report/DataSetPipeline.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"
#include "reports_in09/typed/MembrosDigitados.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include <functional>

// The data module of a typed demonstrative (XI to XXIII): the member's typed table, its built-in
// report and the header texts typed on the dialog.
//
// Printing first confirms a row still being typed (a changed row is kept, an untouched new one
// dropped) in every member, so what the user typed is printed and not lost; it reads the table as it
// stands on the screen, saved or not, and leaves the screen's current row where it was.
class TDm_DMTDigitado : public TDmDemonstrativo {
public:
    explicit TDm_DMTDigitado(const MembroDigitado &membro);

    const MembroDigitado &Membro() const { return m_membro; }
    TTabelaDigitada tabela;
    vesko::data::TClientDataSet &cdsDados() { return tabela.cdsDados; }

    // Typed on the dialog, printed in the header; never stored.
    QString DescrUnidade, DescrEnsino, DescrLei, DescrDE, DescrATE;

    // Open-or-create of the member's table, with the grid's display formats.
    void Abre();
    void Imprime();

    // The built-in layout of a member.
    static vesko::report::ReportLayout Layout(const MembroDigitado &membro);

private:
    MembroDigitado m_membro;
    vesko::report::DataSetPipeline m_ppDBDados;
};

// Runs `acao` and puts the dataset's cursor back on the row it was on, whatever happens: a report's
// walk moves it, and the screen's row must stay where the user left it.
void PreservaCursor(vesko::data::TDataSet &ds, const std::function<void()> &acao);
