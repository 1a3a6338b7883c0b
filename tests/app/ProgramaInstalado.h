#pragma once

#include "app/RegistraPrograma.h"
#include "core/lookups/TFLocalizaEmpGrupo.h"
#include "shell/InstalacaoShell.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"

#include <QPushButton>

namespace vesko::test {

// An installation of the year (2025 unless told) with the main data module created as start-up
// creates it and every registration main() runs; dialogs are answered and recorded. `seed`: more
// rows of the accounting database.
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

// Answers the next entity-group lookup: its groups are listed into `grupos`, then the row of `grupo`
// is confirmed.
inline void confirmaGrupo(const QString &grupo, QStringList &grupos) {
    quandoModalAbrir<TFLocalizaEmpGrupo>([grupo, &grupos](TFLocalizaEmpGrupo &lookup) {
        for (lookup.cdsLocGrupo.First(); !lookup.cdsLocGrupo.Eof(); lookup.cdsLocGrupo.Next())
            grupos << lookup.grupo();
        for (lookup.cdsLocGrupo.First(); lookup.grupo() != grupo; lookup.cdsLocGrupo.Next()) {
        }
        lookup.btnConfirmar->click();
    });
}

} // namespace vesko::test
