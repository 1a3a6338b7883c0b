#pragma once

// Every registration that main() runs before start-up creates the modules: the global exception
// handler and the page views of the forms, then each subsystem's modules and forms. Tests call the
// same function, so a form the running program can open is a form the tests find registered.
//
// A subsystem adds its own Registra*() call here.
void RegistraPrograma();
