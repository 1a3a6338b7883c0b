/*
 * Gives rows of the RP data set their COD_TCE, typed in the grid or worked out from a mask, and
 * saves them. Showing the form loads the rows through DmDePara, and the grid and the code then
 * work on that one in-memory data set. The mask button changes rows in memory only; btnokClick
 * hands them to SalvaCorrelacao. Closing runs btnokClick too, so its return value decides whether
 * the window may go at once.
 */
#include "registrations/correlations/TFrmDeParaRP.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/AskOnClose.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/grids/PecasTela.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// Upper case, at most `tamanho` characters, and only the characters given (empty: any).
class ValidaMaiusculas : public QValidator {
public:
    ValidaMaiusculas(int tamanho, QString permitidos, QObject *pai)
        : QValidator(pai), m_tamanho(tamanho), m_permitidos(std::move(permitidos)) {}
    // Rewrites the text to upper case before testing it, so a typed "a" passes as "A". The answer
    // is Acceptable or Invalid, with no Intermediate, so QLineEdit drops a refused keystroke at
    // once and an empty text counts as valid. With a limit of 3, "ab1" becomes "AB1" and a fourth
    // character is refused.
    State validate(QString &texto, int &) const override {
        texto = texto.toUpper();
        if (texto.size() > m_tamanho)
            return Invalid;
        // An empty list turns this check off; the prefix field relies on that and is bound by
        // length alone.
        if (!m_permitidos.isEmpty())
            for (QChar c : texto)
                if (!m_permitidos.contains(c))
                    return Invalid;
        return Acceptable;
    }

private:
    int m_tamanho;
    QString m_permitidos;
};

} // namespace

TFrmDeParaRP::TFrmDeParaRP(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmDeParaRP"));
    setWindowTitle(QStringLiteral("Configuração da numeração gerada para os empenhos de Restos à pagar"));
    resize(900, 560);
    DmDePara = std::make_unique<TDmDePara>(AnoExercicio.toInt());
    auto *titulo = new QLabel(QStringLiteral("Configuração da numeração dos empenhos de Restos à pagar"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    edMascara = new QLineEdit(this);
    edMascara->setObjectName(QStringLiteral("edMascara"));
    edMascara->setValidator(new ValidaMaiusculas(18, QStringLiteral("9A.)"), edMascara));
    edPrefixo = new QLineEdit(this);
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    edPrefixo->setValidator(new ValidaMaiusculas(3, QString(), edPrefixo));
    btnAutomatico = NovoBotao(QStringLiteral("Preencher automaticamente"), QStringLiteral("btnAutomatico"), this);
    dbgRP = new vesko::ui::DataSetGrid(this);
    dbgRP->setObjectName(QStringLiteral("dbgRP"));
    dbgRP->setDataSet(&DmDePara->RP.cds);
    dbgRP->setCellPainter(PintaEditaveis(dbgRP, {QStringLiteral("COD_TCE")}));
    btnok = NovoBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnok"), this);
    BtnSair = NovoBotao(QStringLiteral("Sair (Esc)"), QStringLiteral("BtnSair"), this);
    setCancelButton(BtnSair);

    auto *grupo = new QGroupBox(QStringLiteral("Configuração da máscara para alteração automática"), this);
    auto *g = new QVBoxLayout(grupo);
    auto *explica = new QLabel(QStringLiteral("No campo da máscara, utilize o número \"9\" onde deve ser gerada a "
                                              "numeração do empenho e \"A\" para os caracteres do exercício. Ex: "
                                              "9999999999AAAA"),
                               grupo);
    explica->setWordWrap(true);
    g->addWidget(explica);
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Máscara"), grupo));
    campos->addWidget(edMascara);
    campos->addWidget(new QLabel(QStringLiteral("Prefixo"), grupo));
    campos->addWidget(edPrefixo);
    campos->addWidget(btnAutomatico);
    g->addLayout(campos);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(NotaSomenteLeitura(QStringLiteral("Esta configuração deverá ser feita apenas quando for necessário gerar a "
                                          "numeração dos empenhos de restos à pagar diferente do padrão que geramos "
                                          "no QUVA."),
                           this));
    layout->addWidget(grupo);
    layout->addWidget(dbgRP, 1);
    layout->addLayout(LinhaBotoes({}, {btnok, BtnSair}));
    connect(btnAutomatico, &QPushButton::clicked, this, [this] { btnAutomaticoClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
}

// Members are destroyed before the QWidget base deletes its children, so DmDePara goes first and
// the grid would be left pointing at a dead data set. Unbinding here, while both exist, prevents
// that.
TFrmDeParaRP::~TFrmDeParaRP() {
    dbgRP->setDataSet(nullptr);
}

void TFrmDeParaRP::onShow() {
    centreOnScreen();
    FormShow();
}

void TFrmDeParaRP::FormShow() {
    DmDePara->CarregaEmpenhosRP();
}

// Overwrites COD_TCE in each loaded row, including numbers typed by hand. A blank mask stops with
// a warning, while an empty prefix is passed on as it is. The new numbers wait in the data set
// until the next save.
void TFrmDeParaRP::btnAutomaticoClick() {
    const QString mascara = edMascara->text().trimmed();
    if (mascara.isEmpty()) {
        Mensagem(QStringLiteral("O campo máscara deve ser preenchido"), DialogType::Warning);
        return;
    }
    const MascaraRP m = MascaraRP::De(mascara, edPrefixo->text());
    TClientDataSet &cds = DmDePara->RP.cds;
    if (!cds.Active())
        return;
    // Keeps the grid from following the cursor through the loop; it must be paired with
    // EnableControls below.
    cds.DisableControls();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(u"COD_TCE")->setAsString(
            m.numero(cds.FieldByName(u"DATAE")->AsDate(), cds.FieldByName(u"NEMPG")->AsString()));
        cds.Post();
    }
    // The loop leaves the cursor past the last row, so it is put back on the first before the grid
    // looks again.
    cds.First();
    cds.EnableControls();
}

// Returns true when nothing is left to save, not only after a write; closeEvent reads false as
// unsaved work.
bool TFrmDeParaRP::btnokClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    dbgRP->dataSetModel()->submit();
    TClientDataSet &cds = DmDePara->RP.cds;
    // A closed data set holds nothing to lose, so it must not hold up closing.
    if (!cds.Active())
        return true;
    // A row still in edit is posted first so that its values are counted as a change below.
    if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert)
        cds.Post();
    if (cds.ChangeCount() <= 0)
        return true;
    return SalvaCorrelacao({&cds},
                           [](TClientDataSet &ds) {
                               return QStringLiteral("Empenho ") + ds.FieldByName(u"NEMPG")->AsString();
                           },
                           QStringLiteral("Erro ao salvar o correlacionamento."));
}

// Closing saves what is pending; when the database refuses a row, the user chooses between staying
// with the rows as typed and leaving them unsaved.
void TFrmDeParaRP::closeEvent(QCloseEvent *event) {
    if (!btnokClick()) {
        if (!vesko::ui::leaveUnsaved(*this)) {
            event->ignore();
            return;
        }
        // Reached only when the user agreed to leave; the pending changes are dropped before the
        // window goes.
        DescartaCorrelacao({&DmDePara->RP.cds});
    }
    TForm::closeEvent(event);
}
