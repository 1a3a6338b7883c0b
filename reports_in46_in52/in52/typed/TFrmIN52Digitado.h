#pragma once

#include "core/modules/FormRegistry.h"
#include "platform/ui/TForm.h"
#include "reports_in46_in52/in52/typed/MembrosIN52.h"

#include <memory>

class GrupoOpcoes;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM_IN52Digitado;
namespace vesko::ui {
class DataSetGrid;
}

// The screen of a typed IN 52/2017 item: the title, the grid of its typed table and "&Ok" (saves,
// the screen stays open), "Gerar Arquivo" (writes the statement file from the grid as it stands)
// and "Cancela&r". The members kept per entity add the choice between a budget unit (or entity) and
// "Consolidado", the unit's code with its look-up, and, for the inventories, "Importar".
//
// Loading another table while the grid holds unsaved changes asks first whether to save them.
class TFrmIN52Digitado : public TForm {
    Q_OBJECT

public:
    TFrmIN52Digitado(const in52::MembroIN52 &membro, QWidget *parent = nullptr);
    ~TFrmIN52Digitado() override;

    TDM_IN52Digitado &dm() { return *m_dm; }
    const in52::MembroIN52 &membro() const { return m_membro; }
    bool porEntidade() const { return m_membro.porEntidade != in52::PorEntidade::Nao; }

    void FormCreate();
    void btnOKClick();
    void BtnImprimirClick();
    void btncancelarClick();
    // The radio group: 0 the unit (or entity), 1 "Consolidado".
    void REntidadeClick(int indice);
    // The look-up button: opens the member's look-up and takes its answer.
    void btnEntidade1Click();
    // What the look-up answered: TFrmPesquisaEmpresa's CODLO, NOME and CODAUDESP, or TFrmEntidade's
    // Tag, EMPRESA and NOME (BO05).
    void AplicaEntidade(const vesko::forms::FormResult &resultado);
    void btnImportarClick();

    QLabel *lblTitulo = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancelar = nullptr;
    GrupoOpcoes *REntidade = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QLabel *lblEntidade = nullptr;
    QLineEdit *edEntidade = nullptr;
    QPushButton *btnEntidade1 = nullptr;
    QPushButton *btnImportar = nullptr;

private:
    void montaTela();
    void montaEntidade(QWidget *topo);
    void ligaGrade();
    // Loads the entity's table (empty: the consolidated one), asking first about unsaved changes.
    // False when the user kept the current table, or the code could not name a file.
    bool carrega(const QString &codigo, const QString &nome = {});
    // Runs a handler; an error goes to the application's handler.
    template <typename F> void protegido(F &&acao);

    const in52::MembroIN52 &m_membro;
    std::unique_ptr<TDM_IN52Digitado> m_dm;
    int m_opcao = 1;
};

// Each item under its own class, the one the hub opens and the usage analytics names.
class TFrmCAM04 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM04(QWidget *parent = nullptr);
};
class TFrmCAM05 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM05(QWidget *parent = nullptr);
};
class TFrmCAM07 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM07(QWidget *parent = nullptr);
};
class TFrmCAM08 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM08(QWidget *parent = nullptr);
};
class TFrmCAM09 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM09(QWidget *parent = nullptr);
};
class TFrmCAM10 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM10(QWidget *parent = nullptr);
};
class TFrmCAM11 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM11(QWidget *parent = nullptr);
};
class TFrmCAM13 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM13(QWidget *parent = nullptr);
};
class TFrmCAM14 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM14(QWidget *parent = nullptr);
};
class TFrmCAM15 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM15(QWidget *parent = nullptr);
};
class TFrmCAM16 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM16(QWidget *parent = nullptr);
};
class TFrmCAM17 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM17(QWidget *parent = nullptr);
};
class TFrmCAM18 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM18(QWidget *parent = nullptr);
};
class TFrmCAM19 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM19(QWidget *parent = nullptr);
};
class TFrmCAM20 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM20(QWidget *parent = nullptr);
};
class TFrmCAM21 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM21(QWidget *parent = nullptr);
};
class TFrmCAM22 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM22(QWidget *parent = nullptr);
};
class TFrmCAM23 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM23(QWidget *parent = nullptr);
};
class TFrmCAM24 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmCAM24(QWidget *parent = nullptr);
};
class TFrmBO05 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmBO05(QWidget *parent = nullptr);
};
class TFrmD016 : public TFrmIN52Digitado {
    Q_OBJECT
public:
    explicit TFrmD016(QWidget *parent = nullptr);
};

// Registers the twenty-one screens in the registry of forms under their class names.
void RegistraItensDigitadosIN52();
