/*
 * Shows multi-year figures in a grid, with buttons to load them from the databases, save them and
 * print them. TFrmEvolucao holds the grid, the button bar and the column list, and reaches the
 * data through evo(); the two concrete forms supply the module, the columns and the year titles.
 * Columns are registered with empty year titles, which TitulaAnos fills by position before binding
 * the grid again. Loading is likewise followed by LigaGrade, so that the grid and the read-only
 * flags match the new data.
 */
#include "reports_in46_in52/in46/TFrmEvolucao.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

vesko::ui::GridColours CoresEvolucao() {
    vesko::ui::GridColours c;
    c.odd = QColor(239, 239, 230);
    c.even = QColor(247, 247, 239);
    c.selected = QColor(247, 222, 156);
    return c;
}

// Gives the grid the shared colours plus a painter that singles out the PERC column. The painter
// keeps a reference to this grid, so it must not outlive it or be set on another one.
void PintaGradeReceita(vesko::ui::DataSetGrid &grade) {
    grade.setColours(CoresEvolucao());
    // The percentage typed or assigned stands out from the figures read from the databases.
    grade.setCellPainter([&grade](const QModelIndex &index, bool selected) {
        vesko::ui::CellColours c;
        const vesko::ui::GridColours cores = grade.colours();
        c.text = Qt::black;
        // Selection is tested first, so a selected PERC cell shows the selection colour and not
        // the green.
        if (selected)
            c.background = cores.selected;
        else if (grade.fieldNameAt(index.column()).compare(QLatin1String("PERC"), Qt::CaseInsensitive) == 0)
            c.background = QColor(192, 220, 192);
        else
            c.background = index.row() % 2 == 0 ? cores.odd : cores.even;
        return c;
    });
}

TFrmEvolucao::TFrmEvolucao(const QString &titulo, QWidget *parent) : TFrmIN46(titulo, parent) {
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColours(CoresEvolucao());
    corpo()->addWidget(DBGrid1);
    m_barra = new QHBoxLayout;
    BtnCarregar = new QPushButton(QStringLiteral("Carregar Dados"), this);
    BtnCarregar->setObjectName(QStringLiteral("BtnCarregar"));
    btnOK = new QPushButton(QStringLiteral("Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Keeps Enter from triggering a load or a save while the user is in another control.
    for (QPushButton *b : {BtnCarregar, btnOK})
        b->setAutoDefault(false);
    m_barra->addWidget(BtnCarregar);
    m_barra->addStretch();
    m_barra->addWidget(btnOK);
    corpo()->addLayout(m_barra);
    connect(BtnCarregar, &QPushButton::clicked, this, [this] { BtnCarregarClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(900, 520);
}

void TFrmEvolucao::Colunas(const QList<QPair<QString, QString>> &colunas, const QStringList &editaveis) {
    m_colunas = colunas;
    m_editaveis = editaveis;
    LigaGrade();
}

void TFrmEvolucao::LigaGrade() {
    vesko::data::TClientDataSet &cds = evo().Cds;
    // Every field not listed in m_editaveis becomes read-only, whatever the case of its name. A
    // closed dataset is skipped, so the flags are set only by a call made once it is open; this is
    // one reason to call LigaGrade again after loading.
    if (cds.Active())
        for (int i = 0; i < cds.FieldCount(); ++i)
            cds.Fields(i)->setReadOnly(!m_editaveis.contains(cds.Fields(i)->FieldName(), Qt::CaseInsensitive));
    DBGrid1->setDataSet(&cds);
    QList<vesko::ui::GridColumn> cols;
    for (const auto &c : m_colunas)
        cols.append({c.first, c.second});
    DBGrid1->setColumns(cols);
}

// The titles are worked out at each showing, so they follow the current AnoExercicio.
void TFrmEvolucao::onShow() {
    TitulaAnos();
}

void TFrmEvolucao::btnOKClick() {
    evo().Salva();
    Mensagem(QStringLiteral("Dados Salvos !"), DialogType::Warning);
    accept();
}

// --- nº 1 ----------------------------------------------------------------------------------------

TFrmEvoRec::TFrmEvoRec(QWidget *parent)
    : TFrmEvolucao(QStringLiteral("   DMT 01 - Evolução e Projeção das Receitas Públicas"), parent),
      m_dm(std::make_unique<TDm_EvoRec>()) {
    edPercentual = new QLineEdit(QStringLiteral("0,00"), this);
    edPercentual->setObjectName(QStringLiteral("edPercentual"));
    edPercentual->setMaximumWidth(90);
    RzBitBtn1 = new QPushButton(QStringLiteral("%"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setToolTip(QStringLiteral("Atribuir Percentual"));
    RzBitBtn1->setAutoDefault(false);
    // The bar holds the load button, a stretch and the save button; positions 1 and 2 place the
    // percentage and its button between the first and the stretch.
    barra()->insertWidget(1, edPercentual);
    barra()->insertWidget(2, RzBitBtn1);
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    PintaGradeReceita(*DBGrid1);
    Colunas({{QStringLiteral("CODRE"), QStringLiteral("Código Receita")},
             {QStringLiteral("NOMRE"), QStringLiteral("Descrição Receita")},
             {QStringLiteral("ANOANT3"), QString()},
             {QStringLiteral("ANOANT2"), QString()},
             {QStringLiteral("ANOANT1"), QString()},
             {QStringLiteral("ANO"), QString()},
             {QStringLiteral("ANO1"), QString()},
             {QStringLiteral("PERC"), QStringLiteral("% Ajuste")},
             {QStringLiteral("ANO2"), QString()}},
            {QStringLiteral("PERC")});
}

// Relies on the column order given in the constructor. With AnoExercicio 2024, columns 2 to 6
// become 2021 to 2025 and column 8 becomes 2026; column 7 is PERC and keeps its title. A column
// inserted before these would put years over the wrong fields.
void TFrmEvoRec::TitulaAnos() {
    const int y = AnoExercicio.toInt();
    const QStringList campos{QStringLiteral("ANOANT3"), QStringLiteral("ANOANT2"), QStringLiteral("ANOANT1"),
                             QStringLiteral("ANO"), QStringLiteral("ANO1")};
    for (int i = 0; i < campos.size(); ++i)
        m_colunas[i + 2].second = QString::number(y - 3 + i);
    m_colunas[8].second = QString::number(y + 2);
    LigaGrade();
}

void TFrmEvoRec::BtnCarregarClick() {
    ComEspera([this] { m_dm->CarregarDados(); });
    LigaGrade();
}

void TFrmEvoRec::RzBitBtn1Click() {
    // The percentage is passed on as the text typed; its conversion is left to the module. The
    // viewport is then repainted to show the changed rows.
    m_dm->AlterarPercentual(edPercentual->text());
    DBGrid1->viewport()->update();
}

// --- nº 7 ----------------------------------------------------------------------------------------

TFrmEvoDesp::TFrmEvoDesp(QWidget *parent)
    : TFrmEvolucao(QStringLiteral("   DMT 07 - Evolução da Execução Orçamentária por Função"), parent),
      m_dm(std::make_unique<TDm_EvoDesp>()) {
    Colunas({{QStringLiteral("NOME"), QStringLiteral("FUNÇÕES")},
             {QStringLiteral("ANOANT3"), QString()},
             {QStringLiteral("ANOANT2"), QString()},
             {QStringLiteral("ANOANT1"), QString()},
             {QStringLiteral("ANO"), QString()}});
}

// Only NOME stands before the years here, hence i + 1: with 2024, columns 1 to 4 become 2021 to
// 2024.
void TFrmEvoDesp::TitulaAnos() {
    const int y = AnoExercicio.toInt();
    for (int i = 0; i < 4; ++i)
        m_colunas[i + 1].second = QString::number(y - 3 + i);
    LigaGrade();
}

void TFrmEvoDesp::BtnCarregarClick() {
    // The question is asked only when the module's file exists, as only then is there earlier work
    // to lose. Any answer but Yes leaves the data as they are.
    if (QFile::exists(m_dm->Arquivo())) {
        vesko::ui::Message m;
        m.kind = vesko::ui::MessageKind::MessageBox;
        m.caption = QStringLiteral("Importante");
        m.text = QStringLiteral("Deseja realmente carregar os dados?\rSe houver dados digitados, os mesmos serão "
                                "perdidos!");
        m.icon = vesko::ui::Icon::Question;
        m.buttons = {vesko::ui::Button::Yes, vesko::ui::Button::No};
        if (vesko::ui::dialogs().show(m) != vesko::ui::Button::Yes)
            return;
    }
    ComEspera([this] { m_dm->Carregar(); });
    LigaGrade();
}

void TFrmEvoDesp::BtnImprimirClick() {
    // Sorts the rows by FUNCAO for the report. Nothing in this method restores the former order,
    // and the grid shows the same dataset.
    if (m_dm->TemLinhas())
        m_dm->Cds.setIndexFieldNames(QStringLiteral("FUNCAO"));
    // The grid shares Cds with the report, so its drawing is suspended while Imprime runs and
    // resumes afterwards.
    DBGrid1->setUpdatesEnabled(false);
    m_dm->Imprime();
    DBGrid1->setUpdatesEnabled(true);
}
