#pragma once

// The program's SINC XML layout writers, registered by groups (SincLayoutRegistry.h). Each group
// fills its own function in its own file, so the groups grow independently.
void RegistraLayoutsOrcamento(); // planning, units, authorisers, appropriation, budget update
void RegistraLayoutsDespesa();   // commitment, liquidation, payment, payable remainders
void RegistraLayoutsReceita();   // revenue, extra-budget, transfers, agreements, trial balance
void RegistraLayouts2022();      // the 2022 set
void RegistraLayouts2021();      // the 2021 set

// Calls the groups above once per program (again after RemoveLayoutsRegistrados).
void RegistraLayoutsSinc();
