#pragma once

// Registers the annual annexes under the class names the hub's annual list opens
// ("TDm_Anexo_Anual_I" ... "TDm_Anexo_Anual_XI"): each opening makes the data module, prints and frees it.
void RegistraAnexosAnuais();
