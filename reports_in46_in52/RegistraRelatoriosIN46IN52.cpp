#include "reports_in46_in52/RegistraRelatoriosIN46IN52.h"

#include "reports_in46_in52/in52/typed/TFrmIN52Digitado.h"

void RegistraRelatoriosIN46IN52() {
    // Each room adds its own registration call here.
    RegistraItensDigitadosIN52();
}
