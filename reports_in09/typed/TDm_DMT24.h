#pragma once

#include "platform/report/DataSetPipeline.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include <array>
#include <memory>

// Demonstrative XXIV (and its short form XXIV A): the chamber's spending against the limits of the
// Constitution, in four quadros the user types; nothing is computed, the total lines included.
//
// - The four tables open one by one; a quadro whose file cannot be read stops the opening there,
//   so it and the later ones show no rows and their files stay as they are.
// - "&Ok" writes the four files together: all of them or, on any failure, none.
// - `vTag` 0 prints the four quadros; 1 prints quadros 1 and 2 only ("Demonstrativo Nº 24A").
class TDm_DMT24 : public TDmDemonstrativo {
public:
    explicit TDm_DMT24(int tag);

    const int vTag;
    std::array<std::unique_ptr<TTabelaDigitada>, 4> Quadros;
    TTabelaDigitada &Quadro(int numero) { return *Quadros[size_t(numero - 1)]; }

    void Abre();
    void Grava();
    void Imprime();

    // The table of a quadro (1 to 4): its file, fields and seed rows.
    static DefinicaoTabela DefinicaoQuadro(int numero);
    static vesko::report::ReportLayout Layout();

private:
    std::array<std::unique_ptr<vesko::report::DataSetPipeline>, 4> m_pipelines;
};
