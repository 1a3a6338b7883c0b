#pragma once

#include "platform/data/UpdateResolver.h"
#include "platform/ui/TForm.h"

#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vesko::data {
class TClientDataSet;
class TDataSetProvider;
class TFDQuery;
} // namespace vesko::data
namespace vesko::ui {
class DataSetGrid;
}

class QModelIndex;
namespace vesko::ui {
struct CellColours;
}

// The complement screens' rows: alternating beige and off-white, the cell under the cursor orange.
vesko::ui::CellColours CoresComplemento(const QModelIndex &indice, bool selecionada);

// One column of a complement grid: the field, its title, whether the user may change it, and the
// display format of an amount.
struct ColunaComplemento {
    const char *campo;
    const char *titulo;
    bool editavel;
    const char *formato = nullptr;
};

// What one complement screen does: a grid over one table of the accounting database in which the user
// completes the court's codes of existing rows. Rows are never added nor removed here: they belong to
// the suite's own registrations.
struct MembroComplemento {
    const char *classe;  // the form's class, as the main window asks for it
    const char *caption; // window caption
    const char *titulo;  // title panel
    // The SELECT; `opcao` is the state of the check box, for the screens that have one.
    QString (*sql)(bool opcao);
    const char *tabela;            // the table written; empty: the first of the FROM
    vesko::data::UpdateMode modo;  // how the UPDATE finds the row
    const char *chave;             // the key fields ("A;B"); empty: the table's primary key
    const char *naoGravados;       // fields the UPDATE never touches ("A;B")
    std::vector<ColunaComplemento> colunas;
    const char *filtro = "";       // client-side filter
    const char *opcaoTexto = "";   // caption of the check box; empty: no check box
    bool salvaAoGravar = false;    // every posted row is saved at once
    bool ordenaTitulo = false;     // a title click sorts
    const char *botaoOk = "&Salvar";
    const char *botaoVoltar = "&Fechar";
    const char *legenda = "";      // account-type legend under the grid
    bool orgao = false;            // the organ codes' save, with the entity-lock guard switched off
};

// The complement screens the main window opens, by class.
const MembroComplemento *MembroComplementoDe(const QString &classe);
const std::vector<MembroComplemento> &MembrosComplemento();

class TFComplemento : public TForm {
    Q_OBJECT

public:
    TFComplemento(const MembroComplemento &membro, QWidget *parent = nullptr);
    ~TFComplemento() override;

    const MembroComplemento &membro() const { return m_membro; }
    vesko::data::TClientDataSet &cds() { return *m_cds; }
    vesko::data::TDataSetProvider &dsp() { return *m_dsp; }

    void FormShow();
    // The save step ("&OK"/"&Salvar"); answers true when every change reached the database.
    bool btnOKClick();
    void btncancelarClick();
    void CkOpcaoClick();

    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;
    QCheckBox *CkOpcao = nullptr;

protected:
    void onShow() override;

private:
    void preparaCampos();
    bool salvaOrgao();
    QString descreve(vesko::data::TClientDataSet &ds) const;

    const MembroComplemento &m_membro;
    std::unique_ptr<vesko::data::TFDQuery> m_sql;
    std::unique_ptr<vesko::data::TDataSetProvider> m_dsp;
    std::unique_ptr<vesko::data::TClientDataSet> m_cds;
    bool m_salvando = false;
};

// Each screen under its own class, so that the main window, the usage analytics and the tests name it.
class TFSAEFornecedor : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEFornecedor(QWidget *parent = nullptr);
};
class TFSAEBanco : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEBanco(QWidget *parent = nullptr);
};
class TFSAEBancoCredor : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEBancoCredor(QWidget *parent = nullptr);
};
class TFSAEPrecatorio : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEPrecatorio(QWidget *parent = nullptr);
};
class TFSAEConvenio : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEConvenio(QWidget *parent = nullptr);
};
class TFSAEConvenioParc : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEConvenioParc(QWidget *parent = nullptr);
};
class TFSAEConvenioReceitParc : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSAEConvenioReceitParc(QWidget *parent = nullptr);
};
class TFSINCOrgao : public TFComplemento {
    Q_OBJECT
public:
    explicit TFSINCOrgao(QWidget *parent = nullptr);
};

// Registers the eight screens in the registry of forms.
void RegistraComplementos();
