/*
 * Builds the form for entity and period, finds the entity's name and starts the report. Leaving
 * the entity box goes through eventFilter to edEntidadeExit, which queries TABEMPRESA with Qr and,
 * for an unknown code, clicks the chooser button, so that btnEntidadeClick can fill in both code
 * and name. btnImprimirClick checks the values first and only then calls imprime, which each
 * derived form supplies.
 */
#include "shell/reports/TFRelPagamentos.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/FormRegistry.h"
#include "shell/reports/ParametrosRelatorio.h"
#include "core/modules/TDM.h"
#include "core/components/TEvDateEdit.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "shell/main/Tfrmaguarde.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The pattern also matches empty text, so the box can be cleared. It limits what is typed; a
// setText call from code is not checked against it.
QLineEdit *CaixaNumerica(const QString &objectName, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // The numbers are INTEGER columns: ten digits at most; a ten-digit number past the column's range
    // gets the Portuguese conversion message before any statement runs.
    edit->setMaxLength(10);
    return edit;
}

namespace {

TEvDateEdit *dataDoPeriodo(const QString &objectName, QWidget *parent) {
    auto *edit = new TEvDateEdit(parent);
    edit->setObjectName(objectName);
    edit->SetShowButton(true);
    return edit;
}

} // namespace

TFRelPagamentos::TFRelPagamentos(const QString &objectName, const QString &titulo, QWidget *parent)
    : TForm(parent) {
    setObjectName(objectName);
    // The titles passed by the derived forms begin with a blank, which the window title drops and
    // the label keeps.
    setWindowTitle(titulo.trimmed());
    Qr = std::make_unique<vesko::data::TFDQuery>(QStringLiteral("Qr"), DM ? &DM->Conexao : nullptr);

    pnlTitulo = new QLabel(titulo, this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = pnlTitulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    pnlTitulo->setFont(negrito);

    edEntidade = CaixaNumerica(QStringLiteral("edEntidade"), this);
    edEntidade->setMaximumWidth(80);
    // Without this filter eventFilter would not see the box lose focus, and no look-up would run.
    edEntidade->installEventFilter(this);
    btnEntidade = new QPushButton(QStringLiteral("..."), this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    // An auto-default button in a dialog can be pressed by Enter from another box; turning this
    // off keeps Enter from opening the chooser.
    btnEntidade->setAutoDefault(false);
    lblNomeEntidade = new QLabel(this);
    lblNomeEntidade->setObjectName(QStringLiteral("lblNomeEntidade"));
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });

    dtInicial = dataDoPeriodo(QStringLiteral("dtInicial"), this);
    dtFinal = dataDoPeriodo(QStringLiteral("dtFinal"), this);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    setCancelButton(btnSair);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });

    auto *entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    entidade->addWidget(edEntidade);
    entidade->addWidget(btnEntidade);
    entidade->addWidget(lblNomeEntidade, 1);

    auto *periodo = new QGroupBox(QStringLiteral("Período de Pagamento"), this);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto *datas = new QFormLayout(periodo);
    datas->addRow(QStringLiteral("Inicial"), dtInicial);
    datas->addRow(QStringLiteral("Final"), dtFinal);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);

    // Left empty for the derived constructors, which run after this one and add their boxes
    // through corpo(). Its place in the layout, not the time of adding, keeps those boxes between
    // the period and the buttons.
    m_corpo = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo);
    layout->addLayout(entidade);
    layout->addWidget(periodo);
    layout->addLayout(m_corpo);
    layout->addStretch(1);
    layout->addLayout(botoes);
    resize(460, 300);
}

TFRelPagamentos::~TFRelPagamentos() = default;

// The look-up is only a side effect: the event still goes to TForm, whose result decides whether
// it travels on to the box.
bool TFRelPagamentos::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edEntidade && event->type() == QEvent::FocusOut)
        edEntidadeExit();
    return TForm::eventFilter(watched, event);
}

void TFRelPagamentos::edEntidadeExit() {
    const QString codigo = edEntidade->text().trimmed();
    if (codigo.isEmpty())
        return;
    Qr->Close();
    Qr->setSQL(QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA"));
    // toInt gives 0 for a number beyond the int range, so 9999999999 is looked up as entity 0
    // instead of raising a conversion error.
    Qr->ParamByName(u"EMPRESA")->setAsInteger(codigo.toInt());
    Qr->Open();
    // Kept in a variable because the row can no longer be asked for once Qr is closed, and Qr is
    // closed before the chooser opens.
    const bool achou = !Qr->Eof();
    if (achou)
        lblNomeEntidade->setText(Qr->FieldByName(u"NOME")->AsString());
    Qr->Close();
    if (!achou)
        btnEntidade->click();
}

// Tag 2 takes over the chosen entity and tag 3 empties both fields; with another tag the form
// stays as it was. Setting the text here causes no focus change, so the name comes straight from
// the chooser's values without a query.
void TFRelPagamentos::btnEntidadeClick() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFrmEntidade"));
    if (r.tag == 2) {
        lblNomeEntidade->setText(r.values.value(QStringLiteral("NOME")).toString() + QStringLiteral("    "));
        edEntidade->setText(r.values.value(QStringLiteral("EMPRESA")).toString().trimmed());
    } else if (r.tag == 3) {
        lblNomeEntidade->clear();
        edEntidade->clear();
    }
}

// Qt writes the month as capital MM. 5 March 2024 becomes "05/03/2024", the form the data modules
// expect.
QString TFRelPagamentos::textoData(const TEvDateEdit *edit) const {
    return edit->DateEmpty() ? QString() : edit->Date().toString(QStringLiteral("dd/MM/yyyy"));
}

// A message means a refused parameter: the method returns before the wait window is made and
// before imprime is called.
void TFRelPagamentos::btnImprimirClick() {
    const VerificacaoParametros v =
        VerificaParametrosRelatorio(edEntidade->text(), textoData(dtInicial), textoData(dtFinal));
    if (!v.mensagem.isEmpty()) {
        Mensagem(v.mensagem, DialogType::Warning);
        if (v.foco == CampoParametro::Entidade)
            edEntidade->setFocus();
        else
            dtInicial->setFocus();
        return;
    }
    // The wait window is a local object, so it goes away when imprime returns or throws. It is
    // painted at once because imprime keeps the event loop from doing so while the query runs.
    Tfrmaguarde espera(this);
    espera.show();
    vesko::ui::paintNow(&espera);
    imprime();
}
