#pragma once

#include <functional>
#include <map>

// The fixed order in which start-up creates the forms and data modules, each owned by the
// application. A subsystem registers the creation of its module at its slot; the main data module
// comes first (it connects to the database), the main window third (the first form, hence the main
// form). A creation that raises is reported by the global exception handler and the sequence goes on
// with the next slot.
enum class StartupSlot {
    TDM = 1,
    TdmImagens,
    TFrmPrincipalMA,
    TfMessageBox,
    TDMImg,
    TfrmAppException,
    TDmIcones,
    TdmAnexo02B_MA,
    TdmAnexo07_MA,
    TdmAnexo08_MA,
    TdmAnexo09_MA,
    TdmAnexo06_MA,
    TDmFD,
    TdmQLogFD,
    TfrmGeraArquivoJSON_2024,
    TDM_GeraArquivoJSON_2024,
    TDM_GeraArquivoTXT_2025,
};

class StartupSequence {
public:
    // One creation per slot; registering a slot again replaces its creation.
    void add(StartupSlot slot, std::function<void()> create);
    bool has(StartupSlot slot) const { return m_steps.count(slot) != 0; }
    // Runs every registered creation in slot order.
    void run() const;

private:
    std::map<StartupSlot, std::function<void()>> m_steps;
};
