/*
 * Shows the court's nature list in a read-only grid and narrows it as the user types. On show the
 * list of the current year is loaded into the data module's PCASP dataset; each keystroke in
 * either box then rebuilds a record filter on that same dataset. The chosen code is read back from
 * the dataset's current row, so the caller must ask for it while the dialog still exists. The kind
 * passed in decides whether CATEC or CODRE is the code column throughout.
 */
#include "registrations/correlations/TFrmBuscaNaturezaPCASP.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/grids/PecasTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

TFrmBuscaNaturezaPCASP::TFrmBuscaNaturezaPCASP(TDmDePara &dm, TTipoDePara tipo, QWidget *parent)
    : TForm(parent), TipoPesquisa(tipo), m_dm(dm) {
    setObjectName(QStringLiteral("FrmBuscaNaturezaPCASP"));
    resize(760, 480);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSet(&m_dm.PCASP.cds);
    const BotoesBusca botoes = MontaBotoesBusca(*this, DBGrid1);
    btnok = botoes.btnok;
    btnCancelar = botoes.btnCancelar;
    BtnSair = botoes.BtnSair;

    auto *filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    filtros->addWidget(edCodigo, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    filtros->addWidget(edDescricao, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes.linha);

    connect(edCodigo, &QLineEdit::textChanged, this, [this] { Filtra(); });
    connect(edDescricao, &QLineEdit::textChanged, this, [this] { Filtra(); });
}

// PCASP belongs to the data module and stays after the dialog, so a filter left on it would go on
// hiding rows from its next user. The grid is detached first and takes no part in the change.
TFrmBuscaNaturezaPCASP::~TFrmBuscaNaturezaPCASP() {
    DBGrid1->setDataSet(nullptr);
    TClientDataSet &cds = m_dm.PCASP.cds;
    cds.OnFilterRecord = {};
    cds.setFiltered(false);
}

void TFrmBuscaNaturezaPCASP::onShow() {
    centreOnScreen();
    FormShow();
}

void TFrmBuscaNaturezaPCASP::FormShow() {
    const bool despesa = TipoPesquisa == pDespesa;
    setWindowTitle(despesa ? QStringLiteral("Pesquisa da Naturezas de Despesa")
                           : QStringLiteral("Pesquida d Naturezas de Receita"));
    {
        // The block ends the wait notice as soon as the load returns, before the columns are set.
        Aguarde aguarde(despesa ? QStringLiteral("Carregando as naturezas de despesa")
                                : QStringLiteral("Carregando as naturezas de receita"));
        m_dm.CarregaCodigosPCASP(TipoPesquisa, AnoExercicio);
    }
    DBGrid1->setColumns({{despesa ? QStringLiteral("CATEC") : QStringLiteral("CODRE"), QStringLiteral("Código")},
                         {QStringLiteral("DESCRICAO"), despesa ? QStringLiteral("Naturezas de Despesa")
                                                               : QStringLiteral("Naturezas de Receita")}});
    edCodigo->setFocus();
}

// Both boxes blank removes the filter. With one blank, a single predicate still serves, because
// every string starts with and contains the empty string. Typing "3390" keeps "339030" and drops
// "449052".
void TFrmBuscaNaturezaPCASP::Filtra() {
    TClientDataSet &cds = m_dm.PCASP.cds;
    const QString codigo = edCodigo->text().trimmed();
    const QString descricao = edDescricao->text().trimmed().toUpper();
    if (codigo.isEmpty() && descricao.isEmpty()) {
        cds.OnFilterRecord = {};
        cds.setFiltered(false);
        return;
    }
    const QString campo = TipoPesquisa == pDespesa ? QStringLiteral("CATEC") : QStringLiteral("CODRE");
    cds.OnFilterRecord = [codigo, descricao, campo](TDataSet &ds) {
        return ds.FieldByName(campo)->AsString().startsWith(codigo) &&
               ds.FieldByName(u"DESCRICAO")->AsString().toUpper().contains(descricao);
    };
    // Switching off and on again makes the dataset apply the new predicate even when it was
    // already filtered.
    cds.setFiltered(false);
    cds.setFiltered(true);
    cds.First();
}

QString TFrmBuscaNaturezaPCASP::codigo() const {
    const TClientDataSet &cds = m_dm.PCASP.cds;
    // A filter that matches nothing leaves no current row, so the answer is an empty string.
    if (!cds.Active() || cds.IsEmpty())
        return QString();
    return cds.FieldByName(TipoPesquisa == pDespesa ? QStringLiteral("CATEC") : QStringLiteral("CODRE"))->AsString().trimmed();
}
