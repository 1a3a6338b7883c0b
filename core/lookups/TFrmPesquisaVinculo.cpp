/*
 * Loads codes with their group names into cdsVinculo and mirrors them in a tree that the user
 * picks from. Carrega chooses one of three statements, opens the data set, sorts it by group and
 * code, and rebuilds the nodes; it runs when the form is shown, on the search button and on a
 * click of the check box. selecaoMudou goes the other way and moves the data set to the record of
 * the chosen node. The header's accessors read that record, so tree and data set have to describe
 * the same list. eventFilter turns a double click or Enter in the tree into a press of the confirm
 * button.
 */
#include "core/lookups/TFrmPesquisaVinculo.h"

#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The group and code a node stands for; a group node has no code.
constexpr int kGrupo = Qt::UserRole + 1;
constexpr int kCodigo = Qt::UserRole + 2;

// The column list already names G, so each statement built on this text must join VINGRUPO under
// that alias.
const QString kSelect = QStringLiteral("select V.*, G.VINGRUPONOME from VINCODIGO V ");

// Group nodes bold white Arial on their own colour; the selected or focused node on the grids'
// selection colour with black text.
class NoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the background itself and leaves only the text to the base class. Being chosen takes
    // precedence over being a group: a selected group loses its own colour and white text but
    // keeps the bold font.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem opt(option);
        const bool grupo = !index.parent().isValid();
        const bool escolhido = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        QColor fundo = Qt::white, texto = Qt::black;
        if (escolhido) {
            fundo = vesko::ui::colourFromTColor(10280695);
        } else if (grupo) {
            fundo = vesko::ui::colourFromTColor(7561779);
            texto = Qt::white;
        }
        if (grupo) {
            opt.font = QFont(QStringLiteral("Arial"), opt.font.pointSize());
            opt.font.setBold(true);
        }
        painter->fillRect(option.rect, fundo);
        // With these states left on, the base class would draw the style's own highlight over the
        // fill and could ignore the text colour set below.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.palette.setColor(QPalette::Text, texto);
        QStyledItemDelegate::paint(painter, opt, index);
    }
};

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Pesquisa de Vínculos"),
                         QStringLiteral("   Pesquisa de Vínculos")),
      sqlVinculo(QStringLiteral("sqlVinculo"), &conexao()) {
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    cdsVinculo.setProvider(&dspVinculo);

    auto *linha = new QHBoxLayout;
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btnProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnProcurar->setAutoDefault(false);
    linha->addWidget(edPesquisa, 1);
    linha->addWidget(btnProcurar);
    corpo()->addLayout(linha);
    chkSomenteUsados = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    chkSomenteUsados->setObjectName(QStringLiteral("chkSomenteUsados"));
    chkSomenteUsados->setChecked(true);
    corpo()->addWidget(chkSomenteUsados);
    ligaPesquisa(edPesquisa, btnProcurar);
    connect(btnProcurar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::Carrega);
    // Unlike toggled, clicked is sent only for a user's action, so a setChecked from code does not
    // reload the list.
    connect(chkSomenteUsados, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::Carrega);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The view does not take ownership of its delegate; the tree as parent is what deletes it.
    TreeView1->setItemDelegate(new NoDelegate(TreeView1));
    // Key presses reach the tree itself, but mouse events reach its viewport, so eventFilter has
    // to watch both.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    corpo()->addWidget(TreeView1, 1);
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, &TFrmPesquisaVinculo::selecaoMudou);

    btnNovo = criaBotao(QStringLiteral("&Novo"), QStringLiteral("btnNovo"));
    btnConfirmar = criaBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), mrOk);
    btnCancelar = criaBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), mrCancel);
    setCancelButton(btnCancelar);
}

void TFrmPesquisaVinculo::onShow() {
    Carrega();
}

void TFrmPesquisaVinculo::Carrega() {
    setUpdatesEnabled(false);
    const QString texto = edPesquisa->text().trimmed();
    LikeFilter filtro;
    QString sql;
    // Typed words take precedence over the check box: a search covers unused codes too, even while
    // the box is ticked. The left join keeps codes whose group has no VINGRUPO record, with an
    // empty group name.
    if (!texto.isEmpty()) {
        filtro = MontaFiltroLikeParam(QStringLiteral("V.VINCODIGONOME"), texto);
        sql = kSelect + QStringLiteral("left join VINGRUPO G on G.VINGRUPO = V.VINGRUPO where ") +
              filtro.condition + QStringLiteral(" order by G.VINGRUPONOME, V.VINCODIGONOME");
    } else if (chkSomenteUsados->isChecked()) {
        // Testing with exists keeps a code to one row however many records use it, where joining
        // those tables would repeat it. The inner join drops codes whose group is not in VINGRUPO.
        sql =
            kSelect +
            QStringLiteral(
                "join VINGRUPO G on G.VINGRUPO = V.VINGRUPO where "
                "exists (select 1 from RECDIS R where R.VINGRUPO = V.VINGRUPO and R.VINCODIGO = V.VINCODIGO) "
                "or "
                "exists (select 1 from DESDIS D where D.VINGRUPO = V.VINGRUPO and D.VINCODIGO = V.VINCODIGO) "
                "or "
                "exists (select 1 from DESCON C where C.VINGRUPO = V.VINGRUPO and C.VINCODIGO = V.VINCODIGO) "
                "order by V.VINGRUPO, V.VINCODIGO");
    } else {
        sql =
            kSelect + QStringLiteral(
                          "left join VINGRUPO G on G.VINGRUPO = V.VINGRUPO order by V.VINGRUPO, V.VINCODIGO");
    }
    // The index of the previous load is dropped before reopening, because the same name INDICE is
    // added again below.
    cdsVinculo.Close();
    cdsVinculo.IndexDefs().Clear();
    cdsVinculo.setIndexName(QString());
    sqlVinculo.setSQL(sql);
    for (const auto &[nome, valor] : filtro.parameters)
        sqlVinculo.ParamByName(nome)->setAsString(valor);
    cdsVinculo.Open();
    // This order replaces the one in the statement, also after a search ordered by names. The loop
    // below depends on it: it compares each record only with the last group node, so the records
    // of a group must be next to each other.
    cdsVinculo.AddIndex(QStringLiteral("INDICE"), QStringLiteral("VINGRUPO;VINCODIGO"));
    cdsVinculo.setIndexName(QStringLiteral("INDICE"));

    // Clearing a tree that has a selection would otherwise run selecaoMudou with nothing selected
    // and show its message in the middle of a reload. The signals stay blocked until the method
    // returns.
    const QSignalBlocker bloqueio(TreeView1);
    TreeView1->clear();
    QTreeWidgetItem *grupoAtual = nullptr;
    for (cdsVinculo.First(); !cdsVinculo.Eof(); cdsVinculo.Next()) {
        const QString grupo = cdsVinculo.FieldByName(u"VINGRUPO")->AsString();
        const QString codigo = cdsVinculo.FieldByName(u"VINCODIGO")->AsString();
        // A new group node starts when the group changes: records 01/001, 01/002 and 02/001 give
        // two group nodes, with two codes and one code under them.
        if (!grupoAtual || grupoAtual->data(0, kGrupo).toString() != grupo) {
            grupoAtual = new QTreeWidgetItem(TreeView1);
            grupoAtual->setText(0, grupo + QStringLiteral("   ") +
                                       cdsVinculo.FieldByName(u"VINGRUPONOME")->AsString());
            grupoAtual->setData(0, kGrupo, grupo);
        }
        auto *no = new QTreeWidgetItem(grupoAtual);
        no->setText(0, grupo + u' ' + codigo + QStringLiteral("   ") +
                           cdsVinculo.FieldByName(u"VINCODIGONOME")->AsString());
        no->setData(0, kGrupo, grupo);
        no->setData(0, kCodigo, codigo);
    }
    TreeView1->expandAll();
    // The loop ends past the last record. Going back to the first gives the accessors a record to
    // read before any node is chosen.
    cdsVinculo.First();
    setUpdatesEnabled(true);
}

QTreeWidgetItem *TFrmPesquisaVinculo::itemDoGrupo(const QString &grupo) const {
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        if (TreeView1->topLevelItem(i)->data(0, kGrupo).toString() == grupo)
            return TreeView1->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem *TFrmPesquisaVinculo::itemDoCodigo(const QString &grupo, const QString &codigo) const {
    QTreeWidgetItem *g = itemDoGrupo(grupo);
    // An unknown group gives a null g, which ends the loop at once and leads to the null result.
    for (int i = 0; g && i < g->childCount(); ++i) {
        if (g->child(i)->data(0, kCodigo).toString() == codigo)
            return g->child(i);
    }
    return nullptr;
}

// The node keeps its group and code itself, so codes of any length find their record (reading
// them back from the node's text only worked for three-character codes).
void TFrmPesquisaVinculo::selecaoMudou() {
    const QList<QTreeWidgetItem *> escolhidos = TreeView1->selectedItems();
    if (escolhidos.isEmpty()) {
        vesko::ui::showMessageBox(QStringLiteral("Atenção"),
                                  QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                                  vesko::ui::Icon::None);
        TreeView1->setFocus();
        return;
    }
    QTreeWidgetItem *no = escolhidos.first();
    // Selecting the first child sends the selection signal again, so this method runs a second
    // time for the code node and does the Locate there. The outer call has nothing left to do and
    // returns.
    if (!no->parent()) {
        if (no->childCount() > 0)
            TreeView1->setCurrentItem(no->child(0));
        return;
    }
    const QString grupo = no->data(0, kGrupo).toString();
    const QString codigo = no->data(0, kCodigo).toString();
    if (!grupo.isEmpty() && !codigo.isEmpty()) {
        if (!cdsVinculo.Active())
            cdsVinculo.Open();
        // Both fields are needed, since the same code may occur in several groups.
        cdsVinculo.Locate(
            QStringLiteral("VINGRUPO;VINCODIGO"),
            std::vector<vesko::data::Value>{vesko::data::Value(grupo), vesko::data::Value(codigo)});
    }
}

bool TFrmPesquisaVinculo::eventFilter(QObject *watched, QEvent *event) {
    // A double click confirms wherever it lands in the tree's area. Returning true keeps it from
    // the tree, which would otherwise expand or collapse the node.
    if (event->type() == QEvent::MouseButtonDblClick && watched == TreeView1->viewport()) {
        btnConfirmar->click();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == TreeView1) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnConfirmar->click();
            return true;
        }
    }
    return FormularioPesquisa::eventFilter(watched, event);
}
