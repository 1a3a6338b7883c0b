#include "pcasp/fragments/RegistraFragmentosPCASP.h"

#include "pcasp/TPCASPFragmentos.h"
#include "pcasp/fragments/CamposMSC.h"
#include "pcasp/fragments/ComplementosFonte.h"
#include "pcasp/fragments/ContaCorrente.h"
#include "pcasp/fragments/FiltrosFonte.h"

void RegistraFragmentosPCASP() {
    TPCASPFragmentos &f = FragmentosPCASP();
    f.ContaCorrente = pcasp::ContaCorrente;
    f.CamposMSC = pcasp::CamposMSC;
    f.CamposMSCFonro = pcasp::CamposMSCFonro;
    f.FiltroRecursosLivres = pcasp::FiltroRecursosLivres;
    f.FiltroNaturezaDespesa = pcasp::FiltroNaturezaDespesa;
    f.FiltroFonteEmendas = pcasp::FiltroFonteEmendas;
    f.FiltroFonteAplicacao = pcasp::FiltroFonteAplicacao;
    f.FiltroFonteCategoria = pcasp::FiltroFonteCategoria;
    f.ComplementosFonte = pcasp::ComplementosFonte;
    f.ComplementosFonteGeral = pcasp::ComplementosFonteGeral;
}
