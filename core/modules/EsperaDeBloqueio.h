#pragma once

namespace vesko::forms {

// A write that waits on the server for a row another station holds keeps the screen answering and
// can be stopped: by the running generator's "Cancelar" while a run holds the screen, else by the
// wait box's "Cancelar"; a request to end the program stops it too (ExecucaoEmAndamento::pedeFim).
// main() installs it before the modules are created.
void InstalaEsperaDeBloqueio();

} // namespace vesko::forms
