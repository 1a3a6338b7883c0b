/*
 * Calls the registration functions of the separate IN 46 and IN 52 report areas one after another,
 * so that a single call makes all their forms available; no form is registered directly here.
 */
#include "reports_in46_in52/RegistraRelatoriosIN46IN52.h"

#include "reports_in46_in52/advances/RegistraCAM06.h"
#include "reports_in46_in52/annexes/RegistraAnexosLei.h"
#include "reports_in46_in52/in52/budget/TFrmBO.h"
#include "reports_in46_in52/in46/RegistraIN46.h"
#include "reports_in46_in52/in52/evolution/RegistraEvolucaoIN52.h"
#include "reports_in46_in52/in52/typed/TFrmIN52Digitado.h"
#include "reports_in46_in52/journal/RegistraLivroDiario.h"

void RegistraRelatoriosIN46IN52() {
    // Each room adds its own registration call here.
    RegistraItensDigitadosIN52();
    RegistraLivroDiario();
    RegistraCAM06();
    RegistraIN46();
    RegistraAnexosLei();
    RegistraBalancoOrcamentario();
    RegistraEvolucaoIN52();
}
