/*
 * Supplies the period the demonstrative forms print, and closes a form once its layout has been
 * restored.
 */
#include "reports_in09/demonstratives/TFDMT.h"

#include "core/modules/PrincipalMA.h"
#include "shell/main/TFrmAnexos.h"

TFDMT::TFDMT(const QString &titulo, QWidget *parent) : TFrmAnexoMensal(titulo, parent) {
    resize(272, 70);
}

void TFDMT::RestaurarLayoutPadro1Click() {
    if (dm().RestaurarLayout())
        reject();
}

QDate TFDMT::dtIni() {
    // Each date is tested separately, so a hub with a valid DtFim but no valid dtIni still starts
    // on 1 January.
    if (FrmAnexos && FrmAnexos->dtIni.isValid())
        return FrmAnexos->dtIni;
    return QDate(AnoExercicio.toInt(), 1, 1);
}

QDate TFDMT::DtFim() {
    if (FrmAnexos && FrmAnexos->DtFim.isValid())
        return FrmAnexos->DtFim;
    return QDate(AnoExercicio.toInt(), 12, 31);
}

void TFDMT08::BtnImprimirClick() {
    m_dm->Imprime(DtFim(), GrupoVinculo, CodigoVinculo, AnoExercicio);
}
