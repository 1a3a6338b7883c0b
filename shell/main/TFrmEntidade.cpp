/*
 * Shows the rows of TABEMPRESA in an editable grid and hands the picked one back to whoever opened
 * the chooser. Data goes from the query through the provider into the client dataset, which holds
 * the edits in memory until confirming applies them to the database. Opening the dataset also sets
 * up its fields, so FormShow has to run before the grid has its final columns. The buttons leave
 * their outcome in the Tag, which the registered opener reads, with the current row, while the
 * form still exists.
 */
#include "shell/main/TFrmEntidade.h"
#include "core/errors/DatabaseCauses.h"

#include "core/errors/ErrorRules.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/DataSetGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// One grid column: its field, its heading and whether the user may type in it. The order of the
// entries in kColunas is also the order on screen, which FormShow applies.
struct Coluna {
    const char *campo;
    const char *titulo;
    bool editavel;
};
// The grid's columns; the four court codes are what the user completes here.
const Coluna kColunas[] = {
    {"EMPRESA", "Entidade", false},
    {"NOME", "NOME", false},
    {"COD_SAE_MUN", "Cód. SAE/SINC do Município", true},
    {"CODAUDESP", "Cód. TCE", true},
    {"CODLO_TCE", "Unid. Orç.", true},
    {"TOKEN_TCE", "CNPJ (Id Folha)", true},
};

} // namespace

TFrmEntidade::TFrmEntidade(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("   Selecione a Entidade"));
    // A border without system icons, as the chooser always had.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(820, 420);

    m_sql = std::make_unique<TFDQuery>(QStringLiteral("SqlcdsEntidade"), DM ? &DM->Conexao : nullptr);
    m_sql->setSQL(QStringLiteral("select * from TABEMPRESA"));
    m_dsp = std::make_unique<TDataSetProvider>(QStringLiteral("DspcdsEntidade"), m_sql.get());
    m_dsp->setOptions(ProviderOption::IncFieldProps | ProviderOption::AutoRefresh |
                      ProviderOption::PropogateChanges | ProviderOption::AllowCommandText);
    // With WhereAll an update finds its row by the old column values, so a row changed by someone
    // else in the meantime is refused instead of overwritten.
    m_dsp->setUpdateMode(UpdateMode::WhereAll);
    m_cds = std::make_unique<TClientDataSet>(QStringLiteral("cdsEntidade"));
    m_cds->setProvider(m_dsp.get());
    // After opening and before the grid takes its columns.
    m_cds->AfterOpen = [this](TDataSet &) { preparaCampos(); };

    auto *titulo = new QLabel(QStringLiteral("   Selecione a Entidade"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    // The program's grid: the highlighted entity is the dataset's record whatever reopens the list.
    DBGrid2 = new vesko::ui::DataSetGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setDataSet(m_cds.get());
    m_model = DBGrid2->dataSetModel();
    // A double click confirms, as in every chooser of the program.
    connect(DBGrid2, &QTableView::doubleClicked, this, [this](const QModelIndex &indice) {
        // In an editable cell a double click belongs to the editing of the code, so only cells the
        // model reports as not editable confirm.
        if (!(m_model->flags(indice) & Qt::ItemIsEditable))
            btnOK->click();
    });

    btnOK = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    BitBtn1 = new QPushButton(QStringLiteral("&Todos"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btncancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    setCancelButton(btncancelar);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btncancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(botoes);
}

// The datasets are members and go right after this body, while the grid is a child widget and goes
// later, with the QWidget base. The link must therefore be cut here.
TFrmEntidade::~TFrmEntidade() {
    // The grid's model lets go of the dataset before it goes.
    DBGrid2->setDataSet(nullptr);
}

void TFrmEntidade::onShow() {
    centreOnScreen();
    FormShow();
}

// Closing first makes Open read the table again. AfterOpen runs preparaCampos during Open, so the
// fields are ready when the columns are arranged.
void TFrmEntidade::FormShow() {
    m_cds->Close();
    m_cds->Open();
    // The grid shows the columns in the table's order; put them in the chooser's.
    QHeaderView *cabecalho = DBGrid2->horizontalHeader();
    // Fills the positions from the left. moveSection shifts the sections in between, so the visual
    // index is looked up on each pass: with NOME, EMPRESA on screen, the first pass moves EMPRESA
    // from 1 to 0 and the second finds NOME already at 1.
    for (int destino = 0; destino < int(std::size(kColunas)); ++destino) {
        const int coluna = m_model->columnOf(QString::fromLatin1(kColunas[destino].campo));
        if (coluna >= 0)
            cabecalho->moveSection(cabecalho->visualIndex(coluna), destino);
    }
}

// The query selects every column, so all fields are hidden first and only those of kColunas come
// back. A column the table lacks is passed over without an error.
void TFrmEntidade::preparaCampos() {
    for (int i = 0; i < m_cds->FieldCount(); ++i)
        m_cds->Fields(i)->setVisible(false);
    for (const Coluna &c : kColunas) {
        if (TField *f = m_cds->FindField(QString::fromLatin1(c.campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(c.titulo));
            f->setReadOnly(!c.editavel);
        }
    }
}

void TFrmEntidade::btnOKClick() {
    DBGrid2->setFocus(); // an open cell editor hands its text to the dataset first
    m_model->submit();
    // A row still in edit is not yet among the changes, so it must be posted before ChangeCount is
    // read.
    if (m_cds->State() == DataSetState::Edit || m_cds->State() == DataSetState::Insert)
        m_cds->Post();

    TFDConnection &conexao = DM->Conexao;
    // A transaction that was already open belongs to its starter; only one started here is
    // committed or rolled back here.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    const bool alterado = m_cds->ChangeCount() > 0;
    QStringList recusados;
    try {
        if (alterado) {
            // The handler refers to the local list, so it is removed on both the normal and the
            // error path before that list goes away.
            m_cds->OnReconcileError = [&recusados](TClientDataSet &ds, const vesko::Error &e, UpdateKind,
                                                   ReconcileAction &acao) {
                recusados << ds.FieldByName(u"EMPRESA")->AsString() + QStringLiteral(" - ") +
                                 ds.FieldByName(u"NOME")->AsString() + QStringLiteral(": ") +
                                 userCause(e);
                acao = ReconcileAction::Skip;
            };
            // With -1 there is no limit on errors: if two of five changed rows are refused, the
            // other three are still saved.
            m_cds->ApplyUpdates(-1);
            m_cds->OnReconcileError = {};
        }
        if (propria)
            conexao.Commit();
    } catch (...) {
        m_cds->OnReconcileError = {};
        if (propria && conexao.InTransaction())
            conexao.Rollback();
        throw; // the application's handler reports it; the form stays open with the
               // edits
    }
    if (!recusados.isEmpty()) {
        Mensagem(QStringLiteral("As alterações destas entidades não foram salvas:\r") + recusados.join(u'\r'),
                 DialogType::Error);
        return;
    }
    if (alterado)
        MensagemComBotoes(QStringLiteral("Salvo com sucesso!"), DialogType::Information,
                          {vesko::ui::Button::Ok});
    setTag(Confirmado);
    setModalResult(mrOk);
    close();
}

// Sets no modal result, so callers must recognise this choice by the Tag. Pending edits are not
// applied.
void TFrmEntidade::BitBtn1Click() {
    setTag(Todos);
    close();
}

void TFrmEntidade::btncancelarClick() {
    setTag(Cancelado);
    setModalResult(mrCancel);
    close();
}

void RegistraTFrmEntidade() {
    vesko::forms::registerResultForm(QStringLiteral("TFrmEntidade"), [](const QVariantMap &) {
        // The form ends with this function, so everything the caller needs is copied into the
        // result. The current row is filled in whatever button was used; callers must check the
        // tag before using it.
        TFrmEntidade form(QApplication::activeWindow());
        vesko::forms::FormResult r;
        r.modalResult = form.exec();
        r.tag = form.tag();
        TClientDataSet &cds = form.cdsEntidade();
        if (cds.Active() && !cds.IsEmpty()) {
            r.values.insert(QStringLiteral("EMPRESA"), cds.FieldByName(u"EMPRESA")->AsString());
            r.values.insert(QStringLiteral("NOME"), cds.FieldByName(u"NOME")->AsString());
        }
        return r;
    });
}
