/*
 * Loads the ZIRAD_PARAM rows into a client dataset and lets the user edit them in a grid. Rows
 * travel from the query through the provider into cdsParam, and edits stay there in memory until
 * the OK handler applies them. Showing the form fetches the rows afresh, and a delegate on the
 * OPCAO column paints the cell and supplies its drop-down editor. The OK handler joins a
 * transaction already open on the connection, or else starts and ends its own.
 */
#include "record_files/forms/TFSAEParam.h"

#include "platform/data/TFDConnection.h"
#include "platform/ui/DataSetGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The suite's "money green" of the column the user changes.
const QColor kVerdeDinheiro(192, 220, 192);

// OPCAO takes only "S" or "N", and stands out in money green (the selected cell in the grid's
// colour).
class OpcaoDelegate : public QStyledItemDelegate {
public:
    // The grid is also the delegate's QObject parent, so Qt deletes the delegate with it and
    // m_grade never outlives its target.
    explicit OpcaoDelegate(vesko::ui::DataSetGrid *grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const vesko::ui::CellColours c = m_grade->cellColours(index);
        // The selection is recognised by the background the grid itself assigns to the cell, not
        // by the option's state flags.
        const bool selecionada = c.background == m_grade->colours().selected;
        painter->fillRect(option.rect, selecionada ? c.background : kVerdeDinheiro);
        QStyleOptionViewItem opt(option);
        // The background is already filled above. Without clearing these flags and the brush, the
        // base paint would draw its own highlight or focus frame over it.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.palette.setColor(QPalette::Text, c.text);
        opt.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, opt, index);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        auto *combo = new QComboBox(parent);
        combo->addItems({QStringLiteral("S"), QStringLiteral("N")});
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        // The combo is not editable, so setCurrentText only picks a matching item. With no match
        // the first one, "S", stays current.
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    vesko::ui::DataSetGrid *m_grade;
};

} // namespace

TFSAEParam::TFSAEParam(vesko::data::TFDConnection &conexao, QWidget *parent)
    : TForm(parent), m_conexao(&conexao), sqlParam(QStringLiteral("sqlParam"), &conexao),
      dspParam(QStringLiteral("dspParam"), &sqlParam) {
    setObjectName(QStringLiteral("FSAEParam"));
    setWindowTitle(QStringLiteral("Parâmetros para o SAE"));
    sqlParam.setSQL(QStringLiteral("select * from ZIRAD_PARAM order by codigo"));
    cdsParam.setProvider(&dspParam);

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Configurações"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(titulo);
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btncancelar"));
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(voltar);
    layout->addLayout(botoes);
    // In a dialog, Enter would otherwise press an auto-default button while the user works in the
    // grid.
    ok->setAutoDefault(false);
    voltar->setAutoDefault(false);
    setCancelButton(voltar);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(voltar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    resize(640, 360);
}

TFSAEParam::~TFSAEParam() {
    // cdsParam is a member and is destroyed before the base class deletes the child widgets, so
    // the grid must let go of it first.
    DBGrid1->setDataSet(nullptr);
}

void TFSAEParam::onShow() {
    centreOnScreen();
    // Closing first makes Open fetch the rows again. The steps below depend on this order: fields
    // need an open dataset, and columnOf needs the columns in place.
    cdsParam.Close();
    cdsParam.Open();
    cdsParam.FieldByName(u"CODIGO")->setReadOnly(true);
    cdsParam.FieldByName(u"DESCRICAO")->setReadOnly(true);
    DBGrid1->setDataSet(&cdsParam);
    DBGrid1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60, true},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 420, true},
                         {QStringLiteral("OPCAO"), QStringLiteral("OPCAO"), 60, true}});
    const int coluna = DBGrid1->dataSetModel()->columnOf(u"OPCAO");
    DBGrid1->setItemDelegateForColumn(coluna, new OpcaoDelegate(DBGrid1));
}

void TFSAEParam::btnOKClick() {
    // Posts a cell still being edited, so that ChangeCount() below counts it.
    cdsParam.CheckBrowseMode();
    // With a transaction already open, commit and rollback are left to whoever started it.
    const bool propria = !m_conexao->InTransaction();
    if (propria)
        m_conexao->StartTransaction();
    try {
        if (cdsParam.ChangeCount() > 0)
            cdsParam.ApplyUpdates(-1);
        if (propria)
            m_conexao->Commit();
    } catch (...) {
        // A failed Commit may already have ended the transaction, hence the second check.
        // Rethrowing skips close(), so the form stays open with the edits.
        if (propria && m_conexao->InTransaction())
            m_conexao->Rollback();
        throw;
    }
    close();
}

void TFSAEParam::btncancelarClick() {
    cdsParam.CancelUpdates();
    close();
}
