/*
 * Gives the typed demonstratives a common form: a grid over the module's in-memory table, a button
 * that saves it and a print button that works on the rows as typed. The base class reaches the
 * data only through digitado(), which TFrmDigitadoMembro answers with the module it owns. Each
 * concrete form adds its columns through Liga in its own constructor, when that module already
 * exists. Both saving and printing first close the edit in progress, and stop if that fails.
 */
#include "reports_in46_in52/in46/TFrmDigitadosIN46.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDigitadoIN46::TFrmDigitadoIN46(const QString &titulo, QWidget *parent) : TFrmIN46(titulo, parent) {
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Turns on the keys that the hint labels below announce to the user.
    DBGrid1->setEditingKeys(true);
    corpo()->addWidget(DBGrid1);
    auto *dicas = new QHBoxLayout;
    for (const char *texto : {"Setas de Direção = Navegação", "Ctrl + DEL = Excluir"})
        dicas->addWidget(new QLabel(QString::fromUtf8(texto), this));
    dicas->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Without this, Enter pressed elsewhere in the dialog could trigger the button, and so save
    // and close the form.
    btnOK->setAutoDefault(false);
    dicas->addWidget(btnOK);
    corpo()->addLayout(dicas);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(900, 420);
}

// Must not be called from the TFrmDigitadoIN46 constructor: digitado() is pure virtual there and
// the module is not yet made.
void TFrmDigitadoIN46::Liga(const QList<QPair<QString, QString>> &colunas) {
    DBGrid1->setDataSet(&digitado().tabela.cdsDados);
    QList<vesko::ui::GridColumn> cols;
    for (const auto &c : colunas)
        cols.append({c.first, c.second});
    DBGrid1->setColumns(cols);
}

void TFrmDigitadoIN46::btnOKClick() {
    // When the open edit cannot be finished, nothing is written and the form stays open with the
    // user's text.
    if (!vesko::ui::finishEditingIn(*this))
        return;
    digitado().tabela.Grava();
    Mensagem(QStringLiteral("Dados Salvos !"), DialogType::Warning);
    accept();
}

void TFrmDigitadoIN46::BtnImprimirClick() {
    if (!vesko::ui::finishEditingIn(*this))
        return;
    // The rows as they stand in the grid, the one being typed included.
    ComEspera([this] {
        // The pending row has to be confirmed before Imprime, or the report would be built without
        // it. Printing does not call Grava, so the rows are not saved by this method.
        digitado().tabela.ConfirmaPendente();
        digitado().Imprime();
    });
}

TFrmContratosAntecipacao::TFrmContratosAntecipacao(QWidget *parent)
    : TFrmDigitadoMembro(QStringLiteral("   DMT 09 - Empréstimos Contratados por Antecipação da Receita Orçamentária"),
                         parent) {
    auto *lei = new QHBoxLayout;
    auto edit = [&](const char *rotulo, const char *nome) {
        lei->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        lei->addWidget(e);
        return e;
    };
    edLei = edit("Lei Nº", "edLei");
    edDe1 = edit("de", "edDe1");
    edDe2 = edit("de", "edDe2");
    lei->addStretch();
    // Position 0 puts the line of edits above the grid, which the base constructor has already
    // added.
    corpo()->insertLayout(0, lei);
    Liga({{QStringLiteral("CREDOR"), QStringLiteral("CREDOR")},
          {QStringLiteral("DATAV"), QStringLiteral("DATA VENC.")},
          {QStringLiteral("VALOR"), QStringLiteral("VALOR DO CONTRATO")},
          {QStringLiteral("PARCELAS"), QStringLiteral("PARCELAS RESGATADAS")},
          {QStringLiteral("SALDO"), QStringLiteral("SALDO R$")}});
}

TFrmSaudeEstabel::TFrmSaudeEstabel(QWidget *parent)
    : TFrmDigitadoMembro(QStringLiteral("   DMT 12 - Estabelecimentos da Saúde"), parent) {
    Liga({{QStringLiteral("TIPO"), QStringLiteral("TIPO")},
          {QStringLiteral("NOME"), QStringLiteral("NOME")},
          {QStringLiteral("ENDERECO"), QStringLiteral("ENDEREÇO")},
          {QStringLiteral("QTDMEDICO"), QStringLiteral("Nº DE MÉDICOS")},
          {QStringLiteral("QTDENFERMEIROS"), QStringLiteral("Nº DE ENFERMEIROS")},
          {QStringLiteral("QTDOUTROS"), QStringLiteral("Nº DE OUTROS")},
          {QStringLiteral("SERVICOS"), QStringLiteral("SERVIÇOS")},
          {QStringLiteral("ATENDIMENTOS"), QStringLiteral("ATENDIMENTOS REALIZADOS")}});
}

TFrmDespesaPessoal::TFrmDespesaPessoal(QWidget *parent)
    : TFrmDigitadoMembro(QStringLiteral("   DMT 13 - Comprometimento da Receita Corrente Líquida com Despesa Total com "
                                        "Pessoal"),
                         parent) {
    corpo()->insertWidget(0, new QLabel(QStringLiteral("Digite aqui os dados para geração do demonstrativo 13"), this));
    // The kinds of expense are the table's fixed rows: they cannot be typed over.
    if (auto *despesa = m_dm->tabela.cdsDados.FindField(u"DESPESA"))
        despesa->setReadOnly(true);
    // Called here as well, so that the grid is bound and titled as soon as the form is
    // constructed.
    onShow();
}

// The year titles come from AnoExercicio at each call, so they follow a change of year between
// showings. Title i belongs to field i of CamposAnos, and both lists must keep the same order. The
// same titles go to the module, which keeps grid and report in step.
void TFrmDespesaPessoal::onShow() {
    const QStringList titulos = TDm_DespesaPessoal::TitulosAnos(AnoExercicio.toInt());
    QList<QPair<QString, QString>> colunas{{QStringLiteral("DESPESA"), QStringLiteral("Despesa com Pessoal")}};
    for (int i = 0; i < titulos.size(); ++i)
        colunas.append({TDm_DespesaPessoal::CamposAnos()[i], titulos[i]});
    Liga(colunas);
    m_dm->DefineTitulos(titulos);
}
