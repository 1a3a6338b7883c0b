#pragma once

// Registers the annual annexes under the class names the hub's annual list opens
// ("TDm_Anexo_Anual_I" ... "TDm_Anexo_Anual_XI") and the calendar annexes under those of its calendar
// list ("TDm_ANX2", "TDm_ANX3", "TDm_ANX4"): each opening makes the data module, prints and frees it.
void RegistraAnexosAnuais();
