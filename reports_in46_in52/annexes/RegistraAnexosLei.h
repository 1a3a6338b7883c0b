#pragma once

// The court's budget-law annexes 6 to 9: the hub's items (a fresh module per request, loaded and
// previewed) and the five instances start-up creates.
void RegistraAnexosLei();
void LiberaAnexosLei();
