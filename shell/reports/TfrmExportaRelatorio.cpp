/*
 * Shows one of two planning lists in a grid and writes it as a CSV file to a folder the user types
 * or picks. Rows go from the query through the provider into the client dataset, which feeds both
 * the grid and the export. The tag must be set before the form is shown, because FormShow reads it
 * to choose the list, and with it the title and ARQUIVO_DOC, which the export receives later.
 * Sorting by a column title works on the same client dataset.
 */
#include "shell/reports/TfrmExportaRelatorio.h"

#include "shell/reports/ExportaRelatorio.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Convert.h"
#include "platform/ui/DataSetGrid.h"
#include "shell/reports/TfrmGerarRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

TfrmExportaRelatorio::TfrmExportaRelatorio(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmExportaRelatorio"));
    setWindowTitle(QStringLiteral("Exportar em CSV"));
    resize(900, 520);

    // The chain is wired here but stays closed until FormShow. Without DM the query gets a null
    // connection, so the window can still be built.
    m_sql = std::make_unique<TFDQuery>(QStringLiteral("qrLista"), DM ? &DM->Conexao : nullptr);
    m_dsp = std::make_unique<TDataSetProvider>(QStringLiteral("dspLista"), m_sql.get());
    m_cds = std::make_unique<TClientDataSet>(QStringLiteral("cdsLista"));
    m_cds->setProvider(m_dsp.get());

    pnlTitulo = new QLabel(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = pnlTitulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    pnlTitulo->setFont(negrito);

    edCaminho = new QLineEdit(this);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    // Lets eventFilter see the edit lose focus, which is when the folder is checked.
    edCaminho->installEventFilter(this);
    btnCaminho = new QPushButton(QStringLiteral("..."), this);
    btnCaminho->setObjectName(QStringLiteral("btnCaminho"));
    // In a dialog, Enter would otherwise be able to press this button; btnExportar keeps Qt's own
    // setting.
    btnCaminho->setAutoDefault(false);
    connect(btnCaminho, &QPushButton::clicked, this, [this] { btnCaminhoClick(); });
    ckPonto = new QCheckBox(QStringLiteral("Inserir \";\" (ponto e virgula) no final das linhas"), this);
    ckPonto->setObjectName(QStringLiteral("ckPonto"));

    gridpesquisa = new vesko::ui::DataSetGrid(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setReadOnly(true);
    gridpesquisa->setColours(vesko::ui::GridColours::lookup());
    gridpesquisa->setDataSet(m_cds.get());
    connect(gridpesquisa, &vesko::ui::DataSetGrid::titleClicked, this,
            [this](const QString &campo) { gridpesquisaTitleClick(campo); });

    btnExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    setCancelButton(btnSair);
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });

    auto *pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(QStringLiteral("Pasta"), this));
    pasta->addWidget(edCaminho, 1);
    pasta->addWidget(btnCaminho);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(ckPonto);
    botoes->addStretch(1);
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo);
    layout->addLayout(pasta);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(botoes);
}

// The members are destroyed before the child widgets, which go with the QWidget base. Detaching
// the grid first keeps it from pointing at a dataset that m_cds has already freed.
TfrmExportaRelatorio::~TfrmExportaRelatorio() {
    gridpesquisa->setDataSet(nullptr);
}

void TfrmExportaRelatorio::FormShow() {
    // Tag 1 picks the actions; every other value, 0 included, falls to the programmes.
    const ListaExportacao lista =
        tag() == 1 ? ListaExportacao::AcoesMetas : ListaExportacao::ProgramasIndicadores;
    ARQUIVO_DOC = TituloExportacao(lista);
    pnlTitulo->setText(ARQUIVO_DOC);
    // The year of the data module comes first; AnoExercicio stands in when there is no module or
    // its year is empty.
    const QString exercicio = DM && !DM->EXERCICIO.isEmpty() ? DM->EXERCICIO : AnoExercicio;
    // The dataset is closed before its query is prepared again, so that showing the form once more
    // loads the rows of the list now chosen.
    m_cds->Close();
    PreparaListaExportacao(*m_sql, lista, vesko::convert::strToInt(exercicio));
    m_cds->Open();
}

// The filter observes without consuming: the event still goes on to the base class, and the edit
// handles its own loss of focus.
bool TfrmExportaRelatorio::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edCaminho && event->type() == QEvent::FocusOut)
        edCaminhoExit();
    return TForm::eventFilter(watched, event);
}

void TfrmExportaRelatorio::btnCaminhoClick() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TfrmOpenDiretorio"));
    const QString pasta = r.values.value(QStringLiteral("DiretorioSelecionado")).toString();
    // The empty answer needs its own test, since QDir of an empty path means the current
    // directory, which exists. A picker that returns no folder thus leaves the edit as it was.
    if (!pasta.isEmpty() && QDir(pasta).exists())
        edCaminho->setText(pasta);
}

// A blank edit may be left without a message. A folder that does not exist brings the focus back
// with the text selected for retyping; an existing one is rewritten by PastaComSeparador.
void TfrmExportaRelatorio::edCaminhoExit() {
    const QString pasta = edCaminho->text();
    if (pasta.trimmed().isEmpty())
        return;
    if (!QDir(pasta).exists()) {
        Mensagem(QStringLiteral("Pasta não encontrada.\rVerifique!"), DialogType::Information);
        edCaminho->setFocus();
        edCaminho->selectAll();
        return;
    }
    edCaminho->setText(PastaComSeparador(pasta));
}

void TfrmExportaRelatorio::btnExportarClick() {
    // The grid does not follow the rows while they are written; it is released in any case.
    m_cds->DisableControls();
    // The destructor runs on a normal return and on an exception alike, pairing DisableControls
    // with EnableControls. It then goes back to the first row, if the dataset is still open,
    // because the export may have moved the cursor.
    struct Libera {
        TClientDataSet &cds;
        ~Libera() {
            cds.EnableControls();
            if (cds.Active())
                cds.First();
        }
    } libera{*m_cds};
    // The export runs while the arguments are evaluated, so its work is over before the message
    // with its answer appears.
    Mensagem(ExportaRelatorio(*DM, edCaminho->text(), ARQUIVO_DOC, *m_cds, ckPonto->isChecked()),
             DialogType::Information);
}

void TfrmExportaRelatorio::gridpesquisaTitleClick(const QString &campo) {
    OrdenaGrid(m_cds.get(), m_cds.get(), campo);
    // The arrow is set after the sort because its direction is read from the index now in use: a
    // name ending in "Dec" means descending. A field without a column gives a negative number and
    // leaves the header alone.
    const int coluna = gridpesquisa->dataSetModel()->columnOf(campo);
    if (coluna >= 0) {
        gridpesquisa->horizontalHeader()->setSortIndicatorShown(true);
        gridpesquisa->horizontalHeader()->setSortIndicator(
            coluna,
            m_cds->IndexName().endsWith(QStringLiteral("Dec")) ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void RegistraExportacaoCSV() {
    vesko::forms::registerForm(QStringLiteral("TfrmExportaRelatorio"), [](const QVariantMap &campos) {
        TfrmExportaRelatorio form(QApplication::activeWindow());
        // Has to precede exec(), which shows the form and so triggers FormShow. A value that does
        // not convert to a number becomes 0, the programmes.
        form.setTag(vesko::forms::fieldValue(campos, QStringLiteral("Tag")).toInt());
        return form.exec();
    });
    vesko::forms::registerChildForm(QStringLiteral("TfrmGerarRelatorio"),
                                    [](const QVariantMap &) { return new TfrmGerarRelatorio; });
}
