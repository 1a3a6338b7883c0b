#pragma once

// Registers the SINC-Contrata forms in the registry of forms: the data-entry windows
// (TfrmSincInformacao2024 from 2024, TfrmSincInformacao before it), shown modally, a new window per
// call. The program's main() calls it once at start-up.
void RegistraSincContrata();
void LiberaSincContrata();
