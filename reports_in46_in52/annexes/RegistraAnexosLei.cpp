/*
 * Connects the annex modules to the hub and to start-up. A hub request goes through imprime, which
 * makes a short-lived module, loads it and prints it. Start-up goes through cria, which fills the
 * global pointers that LiberaAnexosLei later frees. TdmAnexo02B_MA gets a global instance only,
 * with no form registered here.
 */
#include "reports_in46_in52/annexes/RegistraAnexosLei.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/Startup.h"
#include "reports_in46_in52/annexes/TdmAnexoMA.h"

#include <memory>

namespace {

using vesko::forms::fieldValue;

// The hub's request: a new module of its own, loaded with the hub's arguments and previewed. The
// instance start-up created is left alone.
template <class Modulo> int imprime(const QVariantMap &campos) {
    auto texto = [&](const char *nome) { return fieldValue(campos, QString::fromLatin1(nome)).toString(); };
    auto marca = [&](const char *nome) { return fieldValue(campos, QString::fromLatin1(nome)).toBool(); };
    Modulo dm;
    // The arguments are matched by position, and the six texts share one type as the four flags
    // do, so a swapped pair would still compile.
    dm.Carregar(texto("CodEmp"), texto("DataINI"), texto("DataFIM"), texto("VarFILTROR"), texto("VarFILTROD"),
                texto("DataFinalDiario"), marca("Fechado"), marca("RegiaoESQ"), marca("RegiaoCEN"),
                marca("RegiaoDIR"));
    dm.Imprime();
    return 1;
}

template <class Modulo> void cria(Modulo *&global) {
    delete global;
    // Cleared before the new object is built: if the constructor throws, the pointer is null
    // instead of pointing at the deleted module.
    global = nullptr;
    global = new Modulo();
}

} // namespace

void RegistraAnexosLei() {
    vesko::forms::registerForm(QStringLiteral("TdmAnexo06_MA"), &imprime<TdmAnexo06_MA>);
    vesko::forms::registerForm(QStringLiteral("TdmAnexo07_MA"), &imprime<TdmAnexo07_MA>);
    vesko::forms::registerForm(QStringLiteral("TdmAnexo08_MA"), &imprime<TdmAnexo08_MA>);
    vesko::forms::registerForm(QStringLiteral("TdmAnexo09_MA"), &imprime<TdmAnexo09_MA>);
    // Created at start-up without touching the database; nothing prints from these instances.
    vesko::startup::registerModule(QStringLiteral("TdmAnexo02B_MA"), [] { cria(dmAnexo02B_MA); });
    vesko::startup::registerModule(QStringLiteral("TdmAnexo07_MA"), [] { cria(dmAnexo07_MA); });
    vesko::startup::registerModule(QStringLiteral("TdmAnexo08_MA"), [] { cria(dmAnexo08_MA); });
    vesko::startup::registerModule(QStringLiteral("TdmAnexo09_MA"), [] { cria(dmAnexo09_MA); });
    vesko::startup::registerModule(QStringLiteral("TdmAnexo06_MA"), [] { cria(dmAnexo06_MA); });
}

// Setting each pointer to null lets this run twice, or cria run afterwards, without deleting the
// same object again.
void LiberaAnexosLei() {
    delete dmAnexo06_MA;
    dmAnexo06_MA = nullptr;
    delete dmAnexo07_MA;
    dmAnexo07_MA = nullptr;
    delete dmAnexo08_MA;
    dmAnexo08_MA = nullptr;
    delete dmAnexo09_MA;
    dmAnexo09_MA = nullptr;
    delete dmAnexo02B_MA;
    dmAnexo02B_MA = nullptr;
}
