/*
 * Builds a dialog from a member description, which decides its size, header boxes, hints and
 * notes, and runs it over one typed table. The data module owns the table and the grid edits it
 * directly, bound in onShow and released in the destructor. The header texts stay in their boxes
 * until printing copies them to the module; Ok saves the table alone.
 */
#include "reports_in09/typed/TFDMTDigitado.h"

#include "reports_in09/typed/TFDMT24.h"

#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFDMTDigitado::TFDMTDigitado(const MembroDigitado &membro, QWidget *parent)
    : TFDMT(QStringLiteral("   ") + membro.painel, parent), m_dm(std::make_unique<TDm_DMTDigitado>(membro)) {
    resize(membro.paisagem ? 900 : 700, 480);
    // Only the boxes this member prints are created; the pointers to the others stay null, and
    // BtnImprimirClick counts on that.
    if (membro.caixas != CaixasCabecalho::Nenhuma) {
        auto *linha = new QHBoxLayout;
        if (membro.caixas == CaixasCabecalho::Lei) {
            EdLei = caixa(QStringLiteral("EdLei"), QStringLiteral("Lei Nº"), linha);
            Edde1 = caixa(QStringLiteral("Edde1"), QStringLiteral("de"), linha);
            Edde2 = caixa(QStringLiteral("Edde2"), QStringLiteral("de"), linha);
        } else {
            EdUn = caixa(QStringLiteral("EdUn"), QStringLiteral("Unidade Orçamentária"), linha);
            if (membro.caixas == CaixasCabecalho::UnidadeEnsino)
                EdEn = caixa(QStringLiteral("EdEn"), QStringLiteral("Nível de Ensino"), linha);
        }
        corpo()->addLayout(linha);
    }
    DBGrid1 = GradeDigitada(this, QStringLiteral("DBGrid1"));
    corpo()->addWidget(DBGrid1, 1);
    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    // The hint for deleting appears only where the table allows it.
    if (m_dm->tabela.PermiteExclusao())
        dicas->addWidget(new QLabel(QStringLiteral("Ctrl + DEL = Excluir"), this));
    dicas->addStretch();
    corpo()->addLayout(dicas);
    for (const QString &nota : membro.notas) {
        auto *l = new QLabel(nota, this);
        l->setWordWrap(true);
        corpo()->addWidget(l);
    }

    BtnOk = BotaoOk(*this, btncancelar);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

TFDMTDigitado::~TFDMTDigitado() {
    // The grid outlives m_dm, because child widgets are deleted later by the base class, so it
    // drops the dataset first.
    DBGrid1->setDataSet(nullptr);
}

QLineEdit *TFDMTDigitado::caixa(const QString &nome, const QString &rotulo, QHBoxLayout *linha) {
    linha->addWidget(new QLabel(rotulo, this));
    auto *e = new QLineEdit(this);
    e->setObjectName(nome);
    // The box takes the spare width and the caption keeps its own, so several boxes on a line
    // share what is left.
    linha->addWidget(e, 1);
    return e;
}

void TFDMTDigitado::onShow() {
    try {
        m_dm->Abre();
    } catch (const vesko::Error &) {
        // The reading error goes to the general handler; the grid shows the empty table.
        vesko::ui::handleException(this, std::current_exception());
    }
    DBGrid1->setDataSet(&m_dm->cdsDados());
    DBGrid1->setColumns(m_dm->Membro().grade);
    // The mask names a column, so it is set after the columns.
    if (!m_dm->Membro().mascaraData.isEmpty())
        DBGrid1->setColumnMask(QStringLiteral("DATAV"), m_dm->Membro().mascaraData);
}

void TFDMTDigitado::BtnOkClick() {
    // Brings the text of the open cell into the table before it is saved.
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    GravaEFecha(*this, [this] { m_dm->tabela.Grava(); });
}

void TFDMTDigitado::BtnImprimirClick() {
    if (!DBGrid1->finishEditing())
        return; // the refused text waits in its cell for the user
    // A box the member lacks gives an empty text: with the Lei boxes, EdUn and EdEn are null, and
    // Imprime does not use their texts.
    auto texto = [](QLineEdit *e) { return e ? e->text() : QString(); };
    m_dm->DescrUnidade = texto(EdUn);
    m_dm->DescrEnsino = texto(EdEn);
    m_dm->DescrLei = texto(EdLei);
    m_dm->DescrDE = texto(Edde1);
    m_dm->DescrATE = texto(Edde2);
    m_dm->Imprime();
}
