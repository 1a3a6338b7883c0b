/*
 * Converts a spreadsheet of nature codes into a dataset XML file, chosen from a fixed table of two
 * kinds. The window gathers the workbook path, the kind and the destination folder, and
 * BitAgisClick checks the first two before calling GeraXmlNatureza. That function needs no window:
 * it reads the sheet, fills an in-memory dataset and saves it, reporting through a callback that
 * the window turns into progress. Failures come back as exceptions, which BitAgisClick turns into
 * messages.
 */
#include "registrations/spreadsheet/TfrmImportaXLS.h"

#include "core/errors/TrataErros.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ProgressBar.h"
#include "registrations/spreadsheet/PrimeiraPlanilha.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// The first text of each entry serves as the combo's item, the lookup key and the workbook's base
// name in CbSelecaoExit, so changing it changes all three. The constructor's starting path also
// spells out the first one.
const TabelaNaturezaTCE kTabelas[] = {
    {"Natureza_Despesa_TCE_MA_2019", "NATUREZA_DESPESA_TCE_MA_2019.XML", false},
    {"Natureza_Receita_TCE_MA_2019", "NATUREZA_RECEITA_TCE_MA_2019.XML", true},
};

// Shown for every PlanilhaIlegivel, in place of the message the exception carries.
const QString kErroLeitura = QStringLiteral("Erro ao abrir o arquivo XLS.\rPossíveis causas: \r"
                                            "a) Arquivo XLS corrompido;\rb) Cópia do Office não está ativada. ");

} // namespace

// Exact match, case included. The pointer leads into the constant table, so the caller does not
// own it; the combo's blank item gives null.
const TabelaNaturezaTCE *TabelaNaturezaPorOpcao(const QString &opcao) {
    for (const TabelaNaturezaTCE &t : kTabelas)
        if (opcao == QLatin1String(t.opcao))
            return &t;
    return nullptr;
}

// Returns the number of rows written. The sheet's first row is taken as data, not as a heading,
// and a sheet whose first cell is blank still produces a file, with no rows.
int GeraXmlNatureza(const QString &planilha, const TabelaNaturezaTCE &tabela, const QString &pasta,
                    const std::function<void(int, int, const QString &)> &aoLer) {
    // Read whole before the dataset exists, so an unreadable workbook raises before anything else
    // happens.
    const PrimeiraPlanilha folha = PrimeiraPlanilha::le(planilha);
    TClientDataSet cds(QStringLiteral("cdsXML"));
    cds.FieldDefs().Add(QStringLiteral("CODIGO"), FieldType::String, 15);
    cds.FieldDefs().Add(QStringLiteral("DESCRICAO"), FieldType::String, 200);
    // The same condition guards the writing of TIPO below: the two must agree, since the field
    // exists only for tables that have it.
    if (tabela.tipo)
        cds.FieldDefs().Add(QStringLiteral("TIPO"), FieldType::String, 1);
    cds.CreateDataSet();
    // One more than the last row, so that the loop always meets a blank cell. With 3 rows filled,
    // total is 4, row 4 reads as empty and ends the loop, and progress stops at 3 of 4.
    const int total = folha.ultimaLinha() + 1;
    if (aoLer)
        aoLer(0, total, QString());
    int linhas = 0;
    for (int linha = 1; linha <= total; ++linha) {
        // Trimmed only for this test; the code is stored as the sheet has it. Rows after the first
        // blank one are not read.
        if (folha.celula(linha, 1).trimmed().isEmpty())
            break;
        cds.Append();
        cds.FieldByName(u"CODIGO")->setAsString(folha.celula(linha, 1));
        cds.FieldByName(u"DESCRICAO")->setAsString(folha.celula(linha, 2));
        if (tabela.tipo)
            cds.FieldByName(u"TIPO")->setAsString(folha.celula(linha, 3));
        cds.Post();
        ++linhas;
        if (aoLer)
            aoLer(linha, total,
                  cds.FieldByName(u"CODIGO")->AsString() + QStringLiteral(" - ") +
                      cds.FieldByName(u"DESCRICAO")->AsString());
    }
    cds.SaveToFile(QDir(pasta).filePath(QString::fromLatin1(tabela.arquivo)));
    return linhas;
}

TfrmImportaXLS::TfrmImportaXLS(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmImportaXLS"));
    setWindowTitle(QStringLiteral("Importador XLS para XML"));
    resize(560, 260);

    edCaminho = new QLineEdit(QDir(QDir::tempPath()).filePath(QStringLiteral("Natureza_Despesa_TCE_MA_2019.xlsx")), this);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnProcurar = new QPushButton(QStringLiteral("..."), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    // The suite's shared tables live beside the PCASP reference database.
    QString pasta = RetornaCaminho(QStringLiteral("TB"));
    // The separator is added only to a folder that was found, since an empty one would otherwise
    // become the root "/".
    if (!pasta.isEmpty() && !pasta.endsWith(u'/'))
        pasta += u'/';
    edSalvar = new QLineEdit(pasta, this);
    edSalvar->setObjectName(QStringLiteral("edSalvar"));
    // Shown for information only: the user cannot change the destination, but BitAgisClick reads
    // it from here.
    edSalvar->setEnabled(false);
    CbSelecao = new QComboBox(this);
    CbSelecao->setObjectName(QStringLiteral("CbSelecao"));
    for (const TabelaNaturezaTCE &t : kTabelas)
        CbSelecao->addItem(QString::fromLatin1(t.opcao));
    // The blank item comes last, so the first table stays selected at the start. Picking it leaves
    // the path alone and makes BitAgisClick refuse to run.
    CbSelecao->addItem(QString());
    ProgressBar1 = new vesko::ui::ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    LabStatus = new QLabel(this);
    LabStatus->setObjectName(QStringLiteral("LabStatus"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    BitAgis = new QPushButton(QStringLiteral("Gerar Arquivos XML"), this);
    BitAgis->setObjectName(QStringLiteral("BitAgis"));
    BitSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BitSair->setObjectName(QStringLiteral("BitSair"));
    setCancelButton(BitSair);

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo XLS"), this), 0, 0);
    grade->addWidget(edCaminho, 0, 1);
    grade->addWidget(btnProcurar, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Salvar Arquivo em: "), this), 1, 0);
    grade->addWidget(edSalvar, 1, 1, 1, 2);
    grade->addWidget(CbSelecao, 2, 1, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(ProgressBar1);
    layout->addWidget(LabStatus);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitAgis);
    botoes->addWidget(BitSair);
    layout->addLayout(botoes);
    layout->addWidget(StatusBar1);

    connect(btnProcurar, &QPushButton::clicked, this, [this] { btnProcurarClick(); });
    // The activated signal comes only from the user's own choice, so setting the combo from code
    // does not rewrite the path.
    connect(CbSelecao, &QComboBox::activated, this, [this] { CbSelecaoExit(); });
    connect(BitAgis, &QPushButton::clicked, this, [this] { BitAgisClick(); });
    connect(BitSair, &QPushButton::clicked, this, [this] { BitSairClick(); });
}

bool TfrmImportaXLS::Empty(const QString &texto) {
    return texto.trimmed().isEmpty();
}

// The workbook path follows the table chosen, in the folder already typed, keeping the workbook's
// extension (".xlsx" when the path has none).
void TfrmImportaXLS::CbSelecaoExit() {
    const QString nome = CbSelecao->currentText();
    if (Empty(nome))
        return;
    // With "/dados/lista.XLS" typed and the revenue table chosen, the path becomes
    // "/dados/Natureza_Receita_TCE_MA_2019.xls". Any suffix other than xls, in either case, turns
    // into .xlsx.
    const QFileInfo atual(edCaminho->text());
    const QString pasta = atual.path().isEmpty() ? QDir::tempPath() : atual.path();
    const QString sufixo = atual.suffix().compare(u"xls", Qt::CaseInsensitive) == 0 ? QStringLiteral(".xls")
                                                                                     : QStringLiteral(".xlsx");
    edCaminho->setText(QDir(pasta).filePath(nome + sufixo));
}

// Changes the path only. The table written still depends on CbSelecao alone, whatever the picked
// workbook is called.
void TfrmImportaXLS::btnProcurarClick() {
    vesko::ui::FileRequest pedido;
    pedido.caption = QStringLiteral("Selecione o Arquivo XLS");
    pedido.folder = QFileInfo(edCaminho->text()).path();
    pedido.filter = QStringLiteral("Arquivos do Excel (*.xlsx *.xls)");
    if (const auto arquivo = vesko::ui::dialogs().openFileName(pedido))
        edCaminho->setText(*arquivo);
}

void TfrmImportaXLS::BitAgisClick() {
    // A folder or a blank path fails this test as well as a missing file.
    if (!QFileInfo(edCaminho->text()).isFile()) {
        Mensagem(QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"), DialogType::Warning);
        return;
    }
    const TabelaNaturezaTCE *tabela = TabelaNaturezaPorOpcao(CbSelecao->currentText());
    if (!tabela) {
        Mensagem(QStringLiteral("Indique uma opção válida!"), DialogType::Warning);
        return;
    }
    const QString nome = QString::fromLatin1(tabela->opcao);
    LabStatus->setText(QStringLiteral("Inicio da ") + nome);
    try {
        GeraXmlNatureza(edCaminho->text(), *tabela, edSalvar->text(),
                        [this](int linha, int total, const QString &status) {
                            // The call with linha 0 comes before any row and only sizes and resets
                            // the bar; each later call moves it one part.
                            if (linha == 0) {
                                ProgressBar1->setTotalParts(total);
                                ProgressBar1->setPartsComplete(0);
                                return;
                            }
                            StatusBar1->showMessage(status);
                            ProgressBar1->incPartsByOne();
                            // Lets the window repaint while the loop runs inside this handler.
                            // User input is held back until later, so a click cannot start a
                            // second import or close the window half-way.
                            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                        });
    } catch (const PlanilhaIlegivel &) {
        // This handler must stay ahead of the next one: PlanilhaIlegivel derives from
        // vesko::Error, which would otherwise catch it first.
        StatusBar1->clearMessage();
        LabStatus->clear();
        Mensagem(kErroLeitura, DialogType::Error);
        return;
    } catch (const vesko::Error &e) {
        // The file could not be written; the previous one stays whole.
        StatusBar1->clearMessage();
        LabStatus->clear();
        Mensagem(e.message(), DialogType::Error);
        return;
    }
    StatusBar1->clearMessage();
    LabStatus->setText(QStringLiteral("Fim da ") + nome.toUpper());
    MensagemComBotoes(QStringLiteral("Arquivos Gerados Com Sucesso!"), DialogType::Information,
                      {vesko::ui::Button::Ok});
    // Cleared only after the message returns, so the closing status remains beside it until then.
    LabStatus->clear();
}

void TfrmImportaXLS::BitSairClick() {
    close();
}

// Makes the window available by name. It is built anew at each opening, so the path, folder and
// chosen table start from their defaults every time, and the result of exec goes back to the
// opener.
void RegistraTfrmImportaXLS() {
    vesko::forms::registerForm(QStringLiteral("TfrmImportaXLS"), [](const QVariantMap &) {
        TfrmImportaXLS form(QApplication::activeWindow());
        return form.exec();
    });
}
