/*
 * Declares one dialog per financial annex, all of the same shape on top of TFrmAnexoMensal.
 * DefineCampos keeps the caller's parameters in `campos`, BtnImprimirClick passes them on to the
 * annex's own report module, and dm() hands that same module to the base class under its general
 * type. The dialogs differ in their option controls, in the extra menu commands of XVIII and in
 * the module they own.
 */
#pragma once

#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XII.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XIX.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XV.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XVIII.h"
#include "reports_in09/monthly/financial/TDM_Anexo_XVI.h"
#include "reports_in09/monthly/financial/TDmExtraOrcamentario.h"

#include <QDate>

#include <memory>

// Only pointers to these classes appear below, so the declarations are enough; the source file
// includes the full definitions.
class GrupoOpcoes;
class QAction;
class QCheckBox;

// The financial trial balance: printing computes the lines under the hub's wait window.
class TFrmAnexo_XII : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XII(QWidget *parent = nullptr);
    ~TFrmAnexo_XII() override;
    // Holds what the last DefineCampos call stored; printing reads it as it stands.
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    // Dereferences the module, which exists only once this class's own members are initialised.
    // The base constructor can't rely on it, as a virtual call made there does not reach this
    // override.
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XII; }

private:
    // Sole owner: the module is created with the dialog and destroyed with it, so references
    // obtained through dm() must not outlive the dialog.
    std::unique_ptr<TDM_ANEXO_XII> _DM_ANEXO_XII;
};

// Annexes XIII and XIV: the option " Processar: " ("Só Inscrição", "Inscrição e Baixa"); after a
// printing the cancel button reads "&Fechar".
class TFrmAnexo_XIII : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XIII(QWidget *parent = nullptr);
    ~TFrmAnexo_XIII() override;
    CamposMensais campos;
    // Set in the constructor and not owned through this pointer. Its index is read at each click,
    // not when the user changes it.
    GrupoOpcoes *grpProcessar = nullptr;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XIII; }

private:
    std::unique_ptr<TDM_ANEXO_XIII> _DM_ANEXO_XIII;
};

class TFrmAnexo_XIV : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XIV(QWidget *parent = nullptr);
    ~TFrmAnexo_XIV() override;
    CamposMensais campos;
    // The counterpart of grpProcessar in XIII under another name; both are built by the same
    // function and give the same two indexes.
    GrupoOpcoes *RadioGroup1 = nullptr;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XIV; }

private:
    std::unique_ptr<TDM_ANEXO_XIV> _DM_ANEXO_XIV;
};

// Annex XV: the kinds of commitment and whether only those still payable are listed.
class TFrmAnexo_XV : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XV(QWidget *parent = nullptr);
    ~TFrmAnexo_XV() override;
    CamposMensais campos;
    // Three independent switches, so several kinds can be listed together; they end up in the
    // module's ORC, EXTRA and RESTOS.
    QCheckBox *CHECKORC = nullptr, *CHECKEXTRA = nullptr, *CHECKRESTOS = nullptr;
    GrupoOpcoes *ListBox1 = nullptr;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XV; }

private:
    std::unique_ptr<TDM_ANEXO_XV> _DM_ANEXO_XV;
};

// No options of its own, and the cancel button is left as it is after a printing.
class TFrmAnexo_XVI : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XVI(QWidget *parent = nullptr);
    ~TFrmAnexo_XVI() override;
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XVI; }

private:
    std::unique_ptr<TDM_Anexo_XVI> _DM_ANEXO_XVI;
};

// Annex XVIII prints annex XVII with it; its menu changes or restores either layout.
class TFrmAnexo_XVIII : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XVIII(QWidget *parent = nullptr);
    ~TFrmAnexo_XVIII() override;
    CamposMensais campos;
    // The commands for the layout of the reconciliation term. They belong to the popup menu; the
    // matching pair for the detail table is inherited from the base dialog.
    QAction *AlterarLayoutdoTermodeConfrenciadeSaldos1 = nullptr;
    QAction *RestaurarLayoutPadrodoTermodeConfrenciadeSaldos1 = nullptr;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XVIII; }

private:
    std::unique_ptr<TDM_ANEXO_XVIII> _DM_ANEXO_XVIII;
};

// Has no controls beyond those of the base dialog; what is printed depends on `campos` alone.
class TFrmAnexo_XIX : public TFrmAnexoMensal {
    Q_OBJECT

public:
    explicit TFrmAnexo_XIX(QWidget *parent = nullptr);
    ~TFrmAnexo_XIX() override;
    CamposMensais campos;
    void DefineCampos(const QVariantMap &c) override { campos.Define(c); }
    void BtnImprimirClick() override;

protected:
    TDmRelatorioIN09 &dm() override { return *_DM_ANEXO_XIX; }

private:
    std::unique_ptr<TDM_ANEXO_XIX> _DM_ANEXO_XIX;
};
