#pragma once

#include "core/modules/InstalacaoTeste.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"

#include <QStringList>

#include <exception>

namespace vesko::test {

// The demonstration databases of 2025 as ./run.sh builds them, under a test installation, with the
// main data module created the way start-up creates it. `erros` holds what start-up reported.
class InstalacaoDemo {
public:
    InstalacaoDemo() {
        startup::unregisterAllModules();
        forms::unregisterAllForms();
        contabil = inst.contabil(2025, demoScripts(QStringLiteral("accounting")) +
                                           QStringLiteral("UPDATE CADCLI SET MEXER = '2025';"));
        pcasp = inst.pcasp(demoScripts(QStringLiteral("pcasp")));
        RegistraTDM();
        startup::createModules([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                erros << QString::fromUtf8(x.what());
            }
        });
        startup::unregisterAllModules();
        AnoExercicio = QStringLiteral("2025");
    }
    ~InstalacaoDemo() {
        LiberaTDM();
        forms::unregisterAllForms();
        LimpaSelecaoPrincipal();
    }
    InstalacaoDemo(const InstalacaoDemo &) = delete;
    InstalacaoDemo &operator=(const InstalacaoDemo &) = delete;

    InstalacaoTeste inst;
    std::unique_ptr<TestDatabase> contabil, pcasp;
    QStringList erros;
};

} // namespace vesko::test
