/*
 * Carries the values chosen in the hub to the data modules of two revenue annexes. DefineCampos
 * copies them from the map into the fields, and BtnImprimirClick passes them on, so the fields
 * must be filled before printing.
 */
#include "reports_in09/monthly/TFrmAnexo_III.h"

TFrmAnexo_III::TFrmAnexo_III(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo III"), parent), m_dm(std::make_unique<TDm_Anexo_III>()) {}

TFrmAnexo_III::~TFrmAnexo_III() = default;

void TFrmAnexo_III::DefineCampos(const QVariantMap &c) {
    DtIni = CampoData(c, QStringLiteral("DtIni"));
    DtFim = CampoData(c, QStringLiteral("DtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    codent = CampoTexto(c, QStringLiteral("codent"));
    ving = CampoTexto(c, QStringLiteral("ving"));
    vinc = CampoTexto(c, QStringLiteral("vinc"));
    indu = CampoTexto(c, QStringLiteral("indu"));
    fong = CampoTexto(c, QStringLiteral("fong"));
    fonc = CampoTexto(c, QStringLiteral("fonc"));
    fonr = CampoTexto(c, QStringLiteral("fonr"));
}

void TFrmAnexo_III::BtnImprimirClick() {
    // The arguments after the dates are all strings: keep the order of Imprimir, ving before vinc.
    m_dm->Imprimir(DtIni, DtFim, Mes, codent, ving, vinc, indu, fong, fonc, fonr);
    accept();
}

TFrmAnexo_IV::TFrmAnexo_IV(QWidget *parent)
    : TFrmAnexoMensal(QStringLiteral("   Mensal - Anexo IV"), parent), m_dm(std::make_unique<TDm_Anexo_IV>()) {}

TFrmAnexo_IV::~TFrmAnexo_IV() = default;

void TFrmAnexo_IV::DefineCampos(const QVariantMap &c) {
    DtIni = CampoData(c, QStringLiteral("DtIni"));
    DtFim = CampoData(c, QStringLiteral("DtFim"));
    Mes = CampoTexto(c, QStringLiteral("Mes"));
    vinc = CampoTexto(c, QStringLiteral("vinc"));
    ving = CampoTexto(c, QStringLiteral("ving"));
}

void TFrmAnexo_IV::BtnImprimirClick() {
    // No entity is passed, as the data module takes it from the main window; the vínculo goes in
    // as vinc, then ving.
    m_dm->Imprimir(DtIni, DtFim, Mes, vinc, ving);
}
