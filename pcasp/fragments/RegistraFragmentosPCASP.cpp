/*
 * Fills three of the fragment slots with functions of namespace pcasp; a repeated call assigns the
 * same ones again.
 */
#include "pcasp/fragments/RegistraFragmentosPCASP.h"

#include "pcasp/TPCASPFragmentos.h"
#include "pcasp/fragments/CamposMSC.h"
#include "pcasp/fragments/ContaCorrente.h"

void RegistraFragmentosPCASP() {
    TPCASPFragmentos &f = FragmentosPCASP();
    f.ContaCorrente = pcasp::ContaCorrente;
    f.CamposMSC = pcasp::CamposMSC;
    f.CamposMSCFonro = pcasp::CamposMSCFonro;
}
