/*
 * Maintains the COD_TCE that goes with each expense or revenue code, with TipoDePara choosing
 * which of the two is shown. FormShow loads the QUVA data set and sets up the grid according to
 * the client's year. Codes then come from typing, the F2 search, an import or the automatic run,
 * and the export writes the same data set to XML. Saving has two routes: btnokClick, which reports
 * success, and gravaAoFechar, which is silent and serves closeEvent. BtnSairClick saves through
 * the first and sets m_fechando so that the second is skipped.
 */
#include "registrations/correlations/TFrmNaturezaDePara.h"

#include "core/errors/ConexaoPerdida.h"
#include "core/errors/DatabaseCauses.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataPacketXml.h"
#include "platform/ui/AskOnClose.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridEditing.h"
#include "registrations/correlations/TFrmBuscaNaturezaPCASP.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/grids/PecasTela.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// Pale yellow marks an accepted or filled code, light red a missing or unknown one.
const QColor kInfoBk(255, 255, 225);
const QColor kInvalido(255, 128, 128);

// Name of the key field for the kind of code; whatever is not pDespesa is taken as revenue.
// FormShow uses it for the first column and ImportarCorrelacao to match rows.
QString campoCodigo(TTipoDePara t) {
    return t == pDespesa ? QStringLiteral("CATEC") : QStringLiteral("CODRE");
}

} // namespace

TFrmNaturezaDePara::TFrmNaturezaDePara(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmNaturezaDePara"));
    resize(900, 560);
    DmDePara = std::make_unique<TDmDePara>(AnoExercicio.toInt());
    // Stays true except while btnAutomaticoClick runs the automatic matching.
    DmDePara->_filtra = true;

    pnlTitulo = new QLabel(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = pnlTitulo->font();
    negrito.setBold(true);
    pnlTitulo->setFont(negrito);
    auto *nota = new QLabel(QStringLiteral("Utilizar essa correlação somente para os códigos específicos."), this);
    DBGrid2 = new vesko::ui::DataSetGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // FormShow lifts this for 2021 alone; in other years codes are entered through F2 or the
    // actions rather than typed.
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSet(&DmDePara->QUVA.cds);
    DBGrid2->installEventFilter(this);
    // Without this policy Qt would not emit customContextMenuRequested, and the menu would not
    // open.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Limpar Registro"), this, [this] { LimparaCampoClick(); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Limpar Todos"), this, [this] { LimparTodosClick(); });
    // For a scroll area the signal gives the point in viewport coordinates, so it is the viewport,
    // not the grid, that maps it to the screen.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(p)); });

    btnok = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnAutomatico = new QPushButton(QStringLiteral("Correlacionamento Automático"), this);
    btnAutomatico->setObjectName(QStringLiteral("btnAutomatico"));
    btnImpressao = new QPushButton(QStringLiteral("Imprimir para conferência"), this);
    btnImpressao->setObjectName(QStringLiteral("btnImpressao"));
    setCancelButton(BtnSair);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo);
    layout->addWidget(nota);
    layout->addWidget(DBGrid2, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnExportar, btnImportar, btnAutomatico, btnImpressao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnok);
    botoes->addWidget(BtnSair);
    layout->addLayout(botoes);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { BtnSairClick(); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { ExportarCorrelacao(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { ImportarCorrelacao(); });
    connect(btnAutomatico, &QPushButton::clicked, this, [this] { btnAutomaticoClick(); });
    connect(btnImpressao, &QPushButton::clicked, this, [this] { btnImpressaoClick(); });
}

// The grid outlives DmDePara during destruction, because base classes delete child widgets after
// the members are gone; it is unbound first.
TFrmNaturezaDePara::~TFrmNaturezaDePara() {
    DBGrid2->setDataSet(nullptr);
}

void TFrmNaturezaDePara::onShow() {
    centreOnScreen();
    FormShow();
}

// TipoDePara must be set before the form is shown, since the load, the titles and the field names
// all depend on it. The year then picks the layout: 2020 gets coloured cells and fixed widths,
// 2021 a grid that can be typed in, and 2022 the plain columns with the grid still read-only.
void TFrmNaturezaDePara::FormShow() {
    {
        Aguarde aguarde(QStringLiteral("Carregando as naturezas"));
        DmDePara->CarregaCodigosQUVA(TipoDePara);
    }
    const QString titulo = TipoDePara == pDespesa ? QStringLiteral("Correlação das Naturezas de Despesa")
                                                  : QStringLiteral("Correlação das Naturezas de Receita");
    setWindowTitle(titulo);
    pnlTitulo->setText(titulo);
    TClientDataSet &cli = DM->cdscliente;
    if (!cli.Active())
        cli.Open();
    // A value that is not a number becomes 0 and so takes the layout for years before 2021.
    m_ano = cli.FieldByName(u"MEXER")->AsString().toInt();
    const QString codigo = campoCodigo(TipoDePara);
    const QString nome = TipoDePara == pDespesa ? QStringLiteral("NOME") : QStringLiteral("NOMRE");
    TClientDataSet &cds = DmDePara->QUVA.cds;
    if (m_ano < 2021) {
        DBGrid2->setColumns({{codigo, QStringLiteral("Código QUVA"), 100},
                             {nome, QStringLiteral("Descrição"), 500},
                             {QStringLiteral("COD_TCE"), QStringLiteral("Código TCM (F2)"), 100}});
        // Runs for each cell painted. Only the COD_TCE column is coloured by content; the others
        // show plain white or the selection colour.
        DBGrid2->setCellPainter([this](const QModelIndex &i, bool selecionada) {
            if (DBGrid2->fieldNameAt(i.column()) != u"COD_TCE")
                return selecionada ? vesko::ui::CellColours{vesko::ui::GridColours::lookup().selected, Qt::black}
                                   : vesko::ui::CellColours{Qt::white, Qt::black};
            // The cell being typed in shows only whether it is filled; the others whether the court knows it.
            const QString codigo = i.data().toString();
            // A selected cell is yellow as soon as it holds any text, even a code that would turn
            // red once the selection moves away.
            if (selecionada)
                return vesko::ui::CellColours{codigo.trimmed().isEmpty() ? kInvalido : kInfoBk, Qt::black};
            return vesko::ui::CellColours{corCodigo(codigo), Qt::black};
        });
    } else {
        // Locks the key and the description at field level, so that when the grid is opened for
        // typing only COD_TCE can change. This has to follow the load, which provides the fields.
        cds.FieldByName(codigo)->setReadOnly(true);
        cds.FieldByName(nome)->setReadOnly(true);
        DBGrid2->setColumns({{codigo, QStringLiteral("Código QUVA")},
                             {nome, QStringLiteral("Descrição")},
                             {QStringLiteral("COD_TCE"), QStringLiteral("Código TCM")}});
    }
    // The one year in which the grid accepts typing; automatic matching and the check print are
    // not offered then.
    if (m_ano == 2021) {
        DBGrid2->setReadOnly(false);
        btnAutomatico->hide();
        btnImpressao->hide();
    }
}

// The blank test comes first, so ValidaCodigoTCM is asked only about real text. It is called while
// cells are being painted, so a slow check there would slow down scrolling.
QColor TFrmNaturezaDePara::corCodigo(const QString &codigo) {
    return !codigo.trimmed().isEmpty() && DmDePara->ValidaCodigoTCM(codigo) ? kInfoBk : kInvalido;
}

// Takes F2 on the grid before the grid itself sees it, and reports it as handled even when no code
// was chosen.
bool TFrmNaturezaDePara::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        BuscaCodigo();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Writes the chosen code into the current row and returns true only then. The row is posted in
// memory and still has to be saved.
bool TFrmNaturezaDePara::BuscaCodigo() {
    TClientDataSet &cds = DmDePara->QUVA.cds;
    if (!cds.Active() || cds.IsEmpty())
        return false;
    TFrmBuscaNaturezaPCASP busca(*DmDePara, TipoDePara, this);
    if (busca.exec() != mrOk || busca.codigo().isEmpty())
        return false;
    cds.Edit();
    cds.FieldByName(u"COD_TCE")->setAsString(busca.codigo());
    cds.Post();
    return true;
}

// Returns true when there was nothing to save as well as after a successful save; the success
// message appears only for the latter. BtnSairClick relies on false meaning that changes are still
// pending.
bool TFrmNaturezaDePara::btnokClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    DBGrid2->dataSetModel()->submit();
    TClientDataSet &cds = DmDePara->QUVA.cds;
    if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert)
        cds.Post();
    if (cds.ChangeCount() <= 0)
        return true;
    try {
        // A result above zero means rows were refused, so the success message is skipped and the
        // changes stay pending.
        if (DmDePara->AplicaQUVA() > 0)
            return false;
    } catch (const vesko::Error &e) {
        // A lost connection is handled by EncaminhaConexaoPerdida; the message here is for the
        // errors it does not take.
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
        return false;
    }
    MensagemComBotoes(QStringLiteral("Salvo com sucesso!"), DialogType::Information, {vesko::ui::Button::Ok});
    return true;
}

// Saves first and, if that fails, lets the user stay or give up the changes. Staying returns
// before the flag is set, so a later close still goes through the full check.
void TFrmNaturezaDePara::BtnSairClick() {
    if (!btnokClick()) {
        if (!vesko::ui::leaveUnsaved(*this))
            return;
        DescartaCorrelacao({&DmDePara->QUVA.cds});
    }
    // Must be set before close(), which calls closeEvent directly; otherwise closeEvent would try
    // to save again.
    m_fechando = true;
    close();
}

// What closing writes: what is left, without a message; false when a text or a row was refused (the
// refusal said).
bool TFrmNaturezaDePara::gravaAoFechar() {
    TClientDataSet &cds = DmDePara->QUVA.cds;
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    DBGrid2->dataSetModel()->submit();
    // The post is inside the try as well, so an error it raises becomes a false result and
    // closeEvent can ask the user what to do.
    try {
        if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert)
            cds.Post();
        if (cds.ChangeCount() > 0 && DmDePara->AplicaQUVA() > 0)
            return false;
    } catch (const vesko::Error &e) {
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
        return false;
    }
    return true;
}

// Closing keeps nothing unsaved behind without asking: what is left is written without a message;
// when a text or a row is refused, the user chooses between staying with the rows as typed and
// leaving them unsaved.
void TFrmNaturezaDePara::closeEvent(QCloseEvent *event) {
    TClientDataSet &cds = DmDePara->QUVA.cds;
    // Nothing is written when BtnSairClick has already dealt with the changes or when the data set
    // was not opened. The order of the tests matters, as gravaAoFechar does the saving.
    if (!m_fechando && cds.Active() && !gravaAoFechar()) {
        if (!vesko::ui::leaveUnsaved(*this)) {
            event->ignore();
            return;
        }
        DescartaCorrelacao({&cds});
    }
    TForm::closeEvent(event);
}

void TFrmNaturezaDePara::btnAutomaticoClick() {
    MensagemComBotoes(QStringLiteral("Lembre-se: \rO correlacionamento automático deve ser conferido após concluído!"),
                      DialogType::Information, {vesko::ui::Button::Ok});
    // Switched off for the run and put back on both the normal and the error path, before the user
    // sees the final message.
    DmDePara->_filtra = false;
    try {
        // Declared inside the try so that the wait notice is gone before the handler shows an
        // error.
        Aguarde aguarde(QStringLiteral("Efetuando o correlacionamento automático"));
        DmDePara->CorrelacionamentoAutomatico(TipoDePara);
    } catch (const vesko::Error &e) {
        DmDePara->_filtra = true;
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
        return;
    }
    DmDePara->_filtra = true;
    MensagemComBotoes(QStringLiteral("Correlacionamento automático concluído. Faça a conferência!"),
                      DialogType::Information, {vesko::ui::Button::Ok});
}

void TFrmNaturezaDePara::btnImpressaoClick() {
    try {
        DmDePara->ImprimeConferencia(TipoDePara);
    } catch (const vesko::Error &e) {
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
    }
}

// Writes the data set held in memory, so the file reflects what is on screen rather than a fresh
// read from the database. Cancelling the dialog or leaving the name blank ends it quietly.
void TFrmNaturezaDePara::ExportarCorrelacao() {
    vesko::ui::FileRequest pedido;
    pedido.caption = QStringLiteral("Exportar");
    pedido.folder = QDir::homePath();
    pedido.filter = QStringLiteral("XML Files (*.xml)");
    const auto escolhido = vesko::ui::dialogs().saveFileName(pedido);
    if (!escolhido || escolhido->trimmed().isEmpty())
        return;
    QString arquivo = *escolhido;
    // The comparison ignores case: "dados.xml" is kept, while "dados" becomes "dados.XML".
    if (!arquivo.toUpper().contains(QStringLiteral(".XML")))
        arquivo += QStringLiteral(".XML");
    // Brings the text of the open cell into the data set before it is written; a refused text
    // cancels the export.
    if (!vesko::ui::finishEditingIn(*this))
        return;
    DBGrid2->dataSetModel()->submit();
    try {
        DmDePara->QUVA.cds.SaveToFile(arquivo);
    } catch (const vesko::Error &e) {
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
    }
}

// Copies COD_TCE from an XML file into the rows with the same key. Keys not on screen are ignored
// and rows absent from the file keep their code. The changes stay pending until the user confirms
// or closes.
void TFrmNaturezaDePara::ImportarCorrelacao() {
    vesko::ui::FileRequest pedido;
    pedido.caption = QStringLiteral("Importar");
    pedido.folder = QDir::homePath();
    pedido.filter = QStringLiteral("XML Files (*.xml)");
    const auto escolhido = vesko::ui::dialogs().openFileName(pedido);
    if (!escolhido || !QFileInfo(*escolhido).isFile())
        return;
    // The file goes into a separate data set, so a failed load or a file with the wrong fields
    // leaves the rows on screen untouched.
    TClientDataSet &xml = DmDePara->cdsXML;
    try {
        xml.LoadFromFile(*escolhido);
    } catch (const vesko::Error &e) {
        if (!EncaminhaConexaoPerdida(e))
            Mensagem(userCause(e), DialogType::Error);
        return;
    }
    if (xml.IsEmpty()) {
        Mensagem(QStringLiteral("Nenhum relacionamento encontrado no arquivo"), DialogType::Warning);
        return;
    }
    const QString campo = campoCodigo(TipoDePara);
    TClientDataSet &cds = DmDePara->QUVA.cds;
    // Both fields are needed: a file that has CODRE but no CATEC is refused on the expense screen.
    if (!xml.FindField(campo) || !xml.FindField(u"COD_TCE")) {
        Mensagem(QStringLiteral("Nenhum relacionamento encontrado no arquivo"), DialogType::Warning);
        return;
    }
    Aguarde aguarde(QStringLiteral("Importando o correlacionamento"));
    cds.DisableControls();
    for (xml.First(); !xml.Eof(); xml.Next()) {
        const QString tce = xml.FieldByName(u"COD_TCE")->AsString();
        // A blank code in the file does not erase one already on screen.
        if (tce.trimmed().isEmpty())
            continue;
        // Locate also moves the cursor to the row to edit. If a key appears twice in the file, the
        // later non-blank code wins.
        if (cds.Locate(campo, Value(xml.FieldByName(campo)->AsString()))) {
            cds.Edit();
            cds.FieldByName(u"COD_TCE")->setAsString(tce);
            cds.Post();
        }
    }
    // The searches leave the cursor on an arbitrary row, so the grid restarts at the top once it
    // is enabled.
    cds.First();
    cds.EnableControls();
}

// Runs from the context menu and asks for no confirmation here; the data module does the clearing
// for the current kind of code.
void TFrmNaturezaDePara::LimparaCampoClick() {
    DmDePara->LimparRegistro(TipoDePara);
}

void TFrmNaturezaDePara::LimparTodosClick() {
    DmDePara->LimparTodos(TipoDePara);
}
