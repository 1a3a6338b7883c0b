/*
 * Passes the hub's choices to the data modules of three annexes, one module per dialog. In each,
 * DefineCampos fills the fields from the map and the print button hands them over, so a second
 * printing uses the same values again.
 */
#include "reports_in09/monthly/TFrmAnexo_V.h"

TFrmAnexo_V::TFrmAnexo_V(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo V"), parent), m_dm(std::make_unique<TDM_Anexo_V>()) {}
TFrmAnexo_V::~TFrmAnexo_V() = default;

void TFrmAnexo_V::DefineCampos(const QVariantMap &c) {
    DtIni = CampoData(c, QStringLiteral("DtIni"));
    DtFim = CampoData(c, QStringLiteral("DtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    codent = CampoTexto(c, QStringLiteral("codent"));
    // Lower-case here but Vinc and Ving in the two dialogs below; QVariantMap keys are
    // case-sensitive, so keep each spelling as it is.
    ving = CampoTexto(c, QStringLiteral("ving"));
    vinc = CampoTexto(c, QStringLiteral("vinc"));
}

void TFrmAnexo_V::BtnImprimirClick() {
    // This Imprimir takes ving before vinc, while the next two take Vinc first.
    m_dm->Imprimir(DtIni, DtFim, Mes, codent, ving, vinc);
}

TFrmAnexo_VI::TFrmAnexo_VI(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo VI"), parent), m_dm(std::make_unique<TDM_ANEXO_VI>()) {}
TFrmAnexo_VI::~TFrmAnexo_VI() = default;

void TFrmAnexo_VI::DefineCampos(const QVariantMap &c) {
    DtIni = CampoData(c, QStringLiteral("DtIni"));
    DtFim = CampoData(c, QStringLiteral("DtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    Vinc = CampoTexto(c, QStringLiteral("Vinc"));
    Ving = CampoTexto(c, QStringLiteral("Ving"));
}

void TFrmAnexo_VI::BtnImprimirClick() {
    m_dm->Imprimir(DtIni, DtFim, Mes, Vinc, Ving);
}

TFrmAnexo_VII::TFrmAnexo_VII(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo VII"), parent), m_dm(std::make_unique<TDM_ANEXO_VII>()) {}
TFrmAnexo_VII::~TFrmAnexo_VII() = default;

void TFrmAnexo_VII::DefineCampos(const QVariantMap &c) {
    DtIni = CampoData(c, QStringLiteral("DtIni"));
    DtFim = CampoData(c, QStringLiteral("DtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    codent = CampoTexto(c, QStringLiteral("codent"));
    // Of the three dialogs only this one also receives the entity's name, besides its code.
    nomeent = CampoTexto(c, QStringLiteral("nomeent"));
    Vinc = CampoTexto(c, QStringLiteral("Vinc"));
    Ving = CampoTexto(c, QStringLiteral("Ving"));
}

void TFrmAnexo_VII::BtnImprimirClick() {
    // The month comes after the vínculo here, unlike in the other two calls; with strings
    // throughout, a wrong order would still compile.
    m_dm->Imprimir(DtIni, DtFim, Vinc, Ving, Mes, codent, nomeent);
}
