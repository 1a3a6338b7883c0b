#pragma once

// Registers the main window at its place in the start-up sequence and the shell's own forms in the
// registry of forms: the report hub ("TFrmAnexos", a child window), the entity chooser ("TFrmEntidade")
// and the folder picker ("TfrmOpenDiretorio", over the dimmed backdrop; its answer is
// DiretorioSelecionado). Call once, before the start-up modules are created.
void RegistraShell();

// Frees the main window at the program's end (after the message loop).
void LiberaShell();
