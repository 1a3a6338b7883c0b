/*
 * Calls the registration functions of the program's subsystems one after another and keeps no
 * state of its own; main() runs it once the Application object exists and before
 * vesko::startup::createModules.
 */
#include "app/RegistraPrograma.h"

#include "core/analytics/RetornaAnalytics.h"
#include "core/errors/uAppException.h"
#include "core/lookups/RegistraPesquisas.h"
#include "core/modules/ImagensPrograma.h"
#include "core/modules/TDM.h"
#include "core/modules/TDmFD.h"
#include "core/modules/TdmQLogFD.h"
#include "shell/RegistraShell.h"
#include "shell/main/TfMessageBox.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "sinc/RegistraSinc.h"
#include "sinc_contrata/RegistraSincContrata.h"
#include "pcasp/fragments/RegistraFragmentosPCASP.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "reports_in46_in52/RegistraRelatoriosIN46IN52.h"
#include "registrations/RegistraCadastros.h"

// Nothing here catches an exception, so one thrown by a call skips the registrations after it. The
// matching Libera*() calls, where there are any, are made by main() after the message loop.
void RegistraPrograma() {
    LigaAppException();
    LigaPageViewFormularios();
    RegistraTDM();
    RegistraImagensPrograma();
    RegistraPesquisas();
    RegistraShell();
    RegistraMessageBox();
    RegistraAppException();
    RegistraDmFD();
    RegistraDmQLogFD();
    RegistraSinc();
    RegistraSincContrata();
    RegistraArquivosRegistro();
    RegistraFragmentosPCASP();
    RegistraRelatoriosIN09();
    RegistraRelatoriosIN46IN52();
    RegistraCadastros();
}
