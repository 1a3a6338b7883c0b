/*
 * Shows the revenue table in an editable grid and passes the buttons' actions to the data module
 * the form owns. The module reaches back through two callbacks set here, one naming the grid's
 * selected field and one showing or freeing the wait window. Both edits and percentages change the
 * module's in-memory table, which saving and file generation then read. The grid is bound again
 * whenever that table may have been rebuilt.
 */
#include "reports_in46_in52/in52/evolution/TFrmEvoRec52.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/PrincipalMA.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "reports_in46_in52/in46/TFrmEvolucao.h"
#include "reports_in46_in52/in52/evolution/TDM_EvoRec52.h"
#include "shell/main/Tfrmaguarde.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's columns: field and fixed title; the amounts get the years when the form is shown.
const QList<QPair<const char *, const char *>> kColunas = {{"CODRE", "Código Receita"},
                                                           {"NOMRE", "Descrição Receita"},
                                                           {"ANOANT3", ""},
                                                           {"ANOANT2", ""},
                                                           {"ANOANT1", ""},
                                                           {"ANO", ""},
                                                           {"ANO1", ""},
                                                           {"PERC", "% Ajuste"},
                                                           {"ANO2", ""}};

// The year each amount column shows, from the fiscal year.
int deslocamentoDoAno(const QString &campo) {
    static const QHash<QString, int> d{{QStringLiteral("ANOANT3"), -3}, {QStringLiteral("ANOANT2"), -2},
                                       {QStringLiteral("ANOANT1"), -1}, {QStringLiteral("ANO"), 0},
                                       {QStringLiteral("ANO1"), 1},     {QStringLiteral("ANO2"), 2}};
    // 99 marks a column that is not a year, such as CODRE or PERC; ligaGrade tests for the same
    // number, so the two must change together.
    return d.value(campo, 99);
}

} // namespace

TFrmEvoRec52::TFrmEvoRec52(QWidget *parent) : TForm(parent), m_dm(std::make_unique<TDM_EvoRec52>()) {
    setObjectName(QStringLiteral("TFrmEvoRec52"));
    setWindowTitle(QStringLiteral("Evolução e Projeção das Receitas Públicas"));
    auto *layout = new QVBoxLayout(this);
    lblTitulo = vesko::ui::namedLabel(QStringLiteral("   Evolução e Projeção das Receitas Públicas"),
                                      QStringLiteral("lblTitulo"), this);
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    layout->addWidget(lblTitulo);

    const auto botao = [this](const QString &texto, const QString &nome, QHBoxLayout *barra) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // In a dialog, Qt lets Enter press an auto-default button; with this off, Enter in the
        // percentage box does not start a load or a save.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    auto *topo = new QHBoxLayout;
    BtnCarregar = botao(QStringLiteral("Carregar Dados"), QStringLiteral("BtnCarregar"), topo);
    btnOK = botao(QStringLiteral("Salvar"), QStringLiteral("btnOK"), topo);
    topo->addStretch();
    MaskEdit1 = new QLineEdit(QStringLiteral("0,00"), this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setMaximumWidth(90);
    topo->addWidget(MaskEdit1);
    RzBitBtn1 = botao(QStringLiteral("%"), QStringLiteral("RzBitBtn1"), topo);
    RzBitBtn1->setToolTip(QStringLiteral("Atribuir Percentual"));
    layout->addLayout(topo);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PintaGradeReceita(*DBGrid1);
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnImprimir = botao(QStringLiteral("&Gerar Arquivo"), QStringLiteral("BtnImprimir"), rodape);
    btncancelar = botao(QStringLiteral("Cancela&r"), QStringLiteral("btncancelar"), rodape);
    layout->addLayout(rodape);
    setCancelButton(btncancelar);

    connect(BtnCarregar, &QPushButton::clicked, this, [this] { BtnCarregarClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { reject(); });

    // The module projects a row on a PERC change only when this answers "PERC", so a change made
    // while another column is selected projects nothing. Without a current cell the answer is
    // empty, with the same effect.
    m_dm->Tela.campoDaGrade = [this] {
        const QModelIndex i = DBGrid1->currentIndex();
        return i.isValid() ? DBGrid1->fieldNameAt(i.column()) : QString();
    };
    // Repainted once shown: the loading holds the main thread until it ends.
    m_dm->Aguarde = [this](const QString &op) {
        // The form owns the wait window between the two commands. The module sends "DESTRUIR" from
        // a destructor, so the window also goes away when a load raises.
        if (op == QLatin1String("CRIAR")) {
            m_espera = std::make_unique<Tfrmaguarde>();
            m_espera->show();
            vesko::ui::paintNow(m_espera.get());
        } else if (op == QLatin1String("DESTRUIR")) {
            m_espera.reset();
        }
    };
    // A table file that cannot be read is reported; the screen opens on no table, and "Carregar
    // Dados" rebuilds it.
    vesko::ui::runHandled(this, [this] { m_dm->DataModuleCreate(); });
    ligaGrade();
    resize(980, 540);
    centreOnScreen();
}

TFrmEvoRec52::~TFrmEvoRec52() {
    // The grid is a child widget, destroyed by the base class after m_dm and its table are already
    // gone. Detaching it here keeps it from holding a table that no longer exists.
    DBGrid1->setDataSet(nullptr);
}

// Runs at construction, on show and after each load. Creating the table defines its fields anew,
// so the read-only marks and the binding have to be set again each time.
void TFrmEvoRec52::ligaGrade() {
    vesko::data::TClientDataSet &cds = m_dm->Cds;
    // The amounts may be corrected in the grid; the nature stays as the databases gave it.
    if (cds.Active())
        for (const char *campo : {"CODRE", "NOMRE"})
            if (vesko::data::TField *f = cds.FindField(QString::fromLatin1(campo)))
                f->setReadOnly(true);
    DBGrid1->setDataSet(&cds);
    // The titles follow the fiscal year: with 2024, ANOANT3 is headed 2021, ANO 2024 and ANO2
    // 2026. Columns without an offset keep their fixed title.
    const int ano = AnoExercicio.toInt();
    QList<vesko::ui::GridColumn> colunas;
    for (const auto &c : kColunas) {
        vesko::ui::GridColumn coluna;
        coluna.field = QString::fromLatin1(c.first);
        coluna.title = QString::fromUtf8(c.second);
        const int d = deslocamentoDoAno(coluna.field);
        if (d != 99)
            coluna.title = QString::number(ano + d);
        colunas << coluna;
    }
    DBGrid1->setColumns(colunas);
}

void TFrmEvoRec52::onShow() {
    ligaGrade();
}

void TFrmEvoRec52::BtnCarregarClick() {
    BtnCarregar->setEnabled(false);
    // The two steps after this run whether the load succeeded, was declined or failed. The button
    // becomes usable again, and the grid is bound to whatever table the module now holds, which a
    // failed load may have left partly filled.
    vesko::ui::runHandled(this, [this] { m_dm->Carregar(); });
    BtnCarregar->setEnabled(true);
    ligaGrade();
}

void TFrmEvoRec52::btnOKClick() {
    // Editing is finished first so that the text still in a cell reaches the table before it is
    // saved.
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    // The form closes only when saving succeeded; after an error it stays open with the table as
    // edited.
    if (vesko::ui::runHandled(this, [this] { m_dm->Gravar(); }))
        accept();
}

void TFrmEvoRec52::RzBitBtn1Click() {
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    // Overwrites the projection of the rows in memory only; the table file changes when the user
    // saves.
    vesko::ui::runHandled(this, [this] { m_dm->AplicarPorcentagem(MaskEdit1->text()); });
    // Repaints the visible cells so that they show the recalculated amounts.
    DBGrid1->viewport()->update();
}

void TFrmEvoRec52::BtnImprimirClick() {
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    // The file is made from the table in memory, so corrections not yet saved are included. The
    // form stays open afterwards, and the table file is not touched.
    vesko::ui::runHandled(this, [this] { m_dm->Imprimir(); });
}
