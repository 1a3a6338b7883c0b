#pragma once

#include "app/RegistraPrograma.h"
#include "shell/InstalacaoShell.h"
#include "support/FakeDialogService.h"

namespace vesko::test {

// An installation of 2025 (or of `ano`) with the main data module created as start-up creates it and every
// registration main() runs; dialogs are answered and recorded. `seed`: more rows of the accounting
// database.
struct ProgramaInstalado {
    explicit ProgramaInstalado(const char *seed, int ano = 2025)
        : inst({ano, QString::number(ano), 15400, 1850, QString::fromUtf8(seed)}) {
        erros = inst.iniciaTDM();
        RegistraPrograma();
        startup::unregisterAllModules(); // start-up has run: nothing more is created
    }

    FakeDialogService dialogos;
    InstalacaoShell inst;
    QStringList erros; // what start-up reported
};

} // namespace vesko::test
