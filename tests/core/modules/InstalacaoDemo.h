#pragma once

#include "core/modules/InstalacaoTeste.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"

#include <QStringList>

#include <exception>

namespace vesko::test {

// The demonstration's accounting database of a year under the installation, as the demo builder
// makes it (demoDatabase). `maisSql` runs last.
inline std::unique_ptr<TestDatabase> bancoDemo(InstalacaoTeste &inst, int ano, const QString &maisSql = {}) {
    TestDatabase::Options o;
    o.path = inst.caminhoContabil(ano);
    return demoDatabase(ano, o, maisSql);
}

// The demonstration databases of a fiscal year (2025 unless another is given) as ./run.sh builds
// them, under a test installation, with the main data module created the way start-up creates it.
// `erros` holds what start-up reported. `maisSql` runs after the demonstration's own scripts.
class InstalacaoDemo {
public:
    explicit InstalacaoDemo(int ano = 2025, const QString &maisSql = {}) : inst(ano) {
        startup::unregisterAllModules();
        forms::unregisterAllForms();
        contabil = bancoDemo(inst, ano, maisSql);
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
        AnoExercicio = QString::number(ano);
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
