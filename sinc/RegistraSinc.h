#pragma once

#include <QString>

class TDM_GeraArquivoTXT_2025;

// The start-up's own SINC 2025 generator data module (created at its place in the start-up sequence;
// the generator windows build data modules of their own). Null before start-up and after LiberaSinc.
extern TDM_GeraArquivoTXT_2025 *DM_GeraArquivoTXT_2025;

// Registers, once, everything of the SINC XML generators 2021-2025 with the program: the data module
// TDM_GeraArquivoTXT_2025 in the start-up sequence, the forms in the form registry (by class
// name; the opener takes the field "mdiArea", a QMdiArea as QObject *, to open the form as its
// maximised child, replacing the current one), the same ones as the main window's child forms, and
// the layout writers. Which of them the main window's "Gerar Arquivos" opens for a fiscal year is
// the main window's rule (RegrasPrincipal::FormGeradorSinc).
//
// While a generation runs (TDM_GeraArquivoTXT::AlgumaExecucao) the openers refuse to replace the
// running window: its run needs it to the end.
void RegistraSinc();
// Frees DM_GeraArquivoTXT_2025 at the program's end, before the main data module.
void LiberaSinc();
