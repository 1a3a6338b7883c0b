#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/demonstratives/TDm_DMT01.h"
#include "reports_in09/demonstratives/TDm_DMT2.h"
#include "reports_in09/demonstratives/TDm_DMT3.h"
#include "reports_in09/demonstratives/TDm_DMT8.h"
#include "reports_in09/demonstratives/TDm_DMT9.h"

#include <QDate>

#include <memory>

// The form of a demonstrative of annex II ("   DMT 2" ...): "&Imprimir", "&Layout " with
// "&Alterar Layout" and "&Restaurar Layout Padrão", "Cancela&r". The hub hands it no field: the
// period is the newest hub's, read at printing. Restoring the built-in layout closes the form, so the
// next opening starts from it; with no template there is nothing to restore and the form stays.
class TFDMT : public TFrmAnexoMensal {
    Q_OBJECT

public:
    TFDMT(const QString &titulo, QWidget *parent = nullptr);

    void DefineCampos(const QVariantMap &) override {}
    void RestaurarLayoutPadro1Click() override;

    // The hub's dtIni and DtFim; without an open hub, the fiscal year.
    static QDate dtIni();
    static QDate DtFim();
};

// One form per member, each owning its data module for as long as it is open.
template <class Dm> class TFDMTMembro : public TFDMT {
public:
    TFDMTMembro(const QString &titulo, QWidget *parent) : TFDMT(titulo, parent), m_dm(std::make_unique<Dm>()) {}
    Dm &Dm_() { return *m_dm; }

protected:
    TDmRelatorioIN09 &dm() override { return *m_dm; }
    std::unique_ptr<Dm> m_dm;
};

class TFDMT01 : public TFDMTMembro<TDm_DMT01> {
public:
    explicit TFDMT01(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 1"), parent) {}
    void BtnImprimirClick() override { m_dm->Imprime(); }
};

class TFDMT1A : public TFDMTMembro<TDm_DMT1A> {
public:
    explicit TFDMT1A(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 1 A"), parent) {}
    void BtnImprimirClick() override { m_dm->Imprime(); }
};

class TFDMT02 : public TFDMTMembro<TDm_DMT2> {
public:
    explicit TFDMT02(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 2"), parent) {}
    void BtnImprimirClick() override { m_dm->Imprime(DtFim(), GrupoVinculo, CodigoVinculo); }
    // The hub hands these forms no vínculo: both stay empty, so the conditions never apply.
    QString GrupoVinculo, CodigoVinculo;
};

class TFDMT03 : public TFDMTMembro<TDm_DMT3> {
public:
    explicit TFDMT03(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 3"), parent) {}
    void BtnImprimirClick() override { m_dm->Imprime(DtFim(), GrupoVinculo, CodigoVinculo); }
    QString GrupoVinculo, CodigoVinculo;
};

class TFDMT08 : public TFDMTMembro<TDm_DMT8> {
public:
    explicit TFDMT08(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 8"), parent) {}
    void BtnImprimirClick() override;
    QString GrupoVinculo, CodigoVinculo;
};

class TFDMT09 : public TFDMTMembro<TDm_DMT9> {
public:
    explicit TFDMT09(QWidget *parent = nullptr) : TFDMTMembro(QStringLiteral("   DMT 9"), parent) {}
    void BtnImprimirClick() override { m_dm->Imprime(dtIni(), DtFim(), GrupoVinculo, CodigoVinculo); }
    QString GrupoVinculo, CodigoVinculo;
};
