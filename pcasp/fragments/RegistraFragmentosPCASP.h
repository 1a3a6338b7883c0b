#pragma once

// Fills the engine's query-fragment slots (FragmentosPCASP()); called once at start-up, before the
// first engine answers one of those operations.
void RegistraFragmentosPCASP();
