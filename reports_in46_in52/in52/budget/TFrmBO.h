#pragma once

#include "platform/ui/TForm.h"
#include "reports_in46_in52/in52/budget/QuadrosBO.h"

#include "core/modules/FormRegistry.h"

#include <QDate>

#include <memory>

class GrupoOpcoes;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM_UBO;

// The screen of a budget balance table: the title, the choice between "Entidade" (chosen at start)
// and "Consolidado", the entity's code with the chooser, "Gerar Arquivo" and "Cancela&r".
//
// The file is filtered by the code in the edit, whether typed or put there by the chooser: "Gerar
// Arquivo" looks the code up in TABEMPRESA and refuses a blank or unknown one with the table's
// warning, writing nothing. The chooser changes the code only when the user confirms an entity.
class TFrmBO : public TForm {
    Q_OBJECT

public:
    TFrmBO(QuadroBO quadro, QWidget *parent = nullptr);
    ~TFrmBO() override;

    const ItemBO &item() const { return m_item; }
    TDM_UBO &dm() { return *m_dm; }

    // The hub's period (BO03 and BO04 receive the end as "dtFim").
    QDate dtIni;
    QDate dtfim;

    void FormCreate();
    // 0 "Entidade", 1 "Consolidado": the entity's box shows only for the first.
    void REntidadeClick(int indice);
    // Opens TFrmEntidade and takes its answer.
    void btnEntidade1Click();
    // What the chooser answered: Tag 2 (confirmed) with EMPRESA and NOME changes the entity.
    void AplicaEntidade(const vesko::forms::FormResult &resposta);
    void BtnImprimirClick();
    void btncancelarClick();

    QLabel *lblTitulo = nullptr;
    GrupoOpcoes *REntidade = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QLabel *lblEntidade = nullptr;
    QLineEdit *edEntidade = nullptr;
    QPushButton *btnEntidade1 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancelar = nullptr;

private:
    void montaTela();
    // The entity named in the edit, taken into the data module; false (with the warning) when the
    // edit is blank or no entity has that code.
    bool entidadeDoEdit();

    const ItemBO &m_item;
    std::unique_ptr<TDM_UBO> m_dm;
};

// Each table under its own class, the one the hub opens.
class TFrmBO01 : public TFrmBO {
    Q_OBJECT
public:
    explicit TFrmBO01(QWidget *parent = nullptr);
};
class TFrmBO02 : public TFrmBO {
    Q_OBJECT
public:
    explicit TFrmBO02(QWidget *parent = nullptr);
};
class TFrmBO03 : public TFrmBO {
    Q_OBJECT
public:
    explicit TFrmBO03(QWidget *parent = nullptr);
};
class TFrmBO04 : public TFrmBO {
    Q_OBJECT
public:
    explicit TFrmBO04(QWidget *parent = nullptr);
};

// Registers the four screens under their class names; the hub gives them its period.
void RegistraBalancoOrcamentario();
