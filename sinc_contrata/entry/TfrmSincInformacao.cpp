/*
 * Builds the window that shows and edits procurement procedures with their bodies, bidders and
 * sanctions, while the datasets and the rules stay in m_logica. Boxes of the first tab are tied to
 * a field by liga: gravaCaixa writes them to the record and mostraRegistro fills them from it.
 * Boxes of the other tabs have no field and travel through m_logica->entradas, read by leEntradas
 * and shown by mostraEntradas. eventFilter turns focus changes into entrar and sair, which store
 * the text and then call the logic. The logic answers through the callbacks given to it in the
 * constructor, chiefly telaMudou, which redraws everything. Two members guard these paths:
 * m_atualizando stops showing and writing from triggering each other, and m_recusada marks a box
 * whose text the record refused.
 */
#include "sinc_contrata/entry/TfrmSincInformacao.h"

#include "core/errors/DatabaseCauses.h"
#include "core/lookups/TFrmPsqEntidade.h"
#include "core/lookups/TfrmPsqFornecedor.h"
#include "core/modules/TDM.h"
#include "platform/data/DataErrors.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditWidth.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace vesko::data;
using Aba = SincInformacao::Aba;

namespace {

// Shared by the date boxes tied to a field and by the three sanction dates. gravaCaixa asks
// informacao_datas::vazia whether such a box is empty instead of testing for an empty string.
const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

// campo is read as Latin-1 and titulo as UTF-8, so accents belong in titles and field names must
// stay plain.
struct Coluna {
    const char *campo;
    const char *titulo;
};

// The procedures grid, in the window's order.
const Coluna kColunasProcedimentos[] = {
    {"EMPRESA", "Entidade"},         {"CODPROC", "Tipo"},         {"NUMEDITAL", "Nº do Edital"},
    {"DTPUBL", "Publicação"},        {"ID", "ID Contratação"},    {"NUMPROC", "Nº do Processo"},
    {"NUMLEI", "Legislação"},        {"CRITERIO", "Critério"},    {"FINALIDADE", "Finalidade"},
    {"PREGAO", "Sistema Pregão"},    {"REGIME", "Regime"},        {"OBJETO", "Objeto"},
    {"VRINICIAL", "Valor Estimado"}, {"DTSESSAO", "Data Sessão"}, {"NUMATA", "Nº da Ata RP"},
    {"DTADESAO", "Data Adesão"},     {"VIGENI", "Vig. Inicial"},  {"VIGENF", "Vig. Final"},
    {"RESULT", "Situação"},          {"DTRES", "Data Res."},      {"VRFINAL", "Valor Final"},
    {"HTMLEDITAL", "Doc. Edital"},   {"HTMLATA", "Doc. Ata"},
};

// Takes a list written in place by the tab builders. QString copies the characters, so nothing in
// the result points back into the temporary list.
QList<vesko::ui::GridColumn> colunas(std::initializer_list<Coluna> lista) {
    QList<vesko::ui::GridColumn> out;
    for (const Coluna &c : lista)
        out.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 0, true});
    return out;
}

// "Doc. Edital" and "Doc. Ata" hold documents the window never shows: the cell says only whether one
// is stored, by an icon 10 pixels in from its left edge and 1 below its top, on the row's colours.
// Every other cell is painted by the grid's own delegate.
class DocumentoGuardado final : public QStyledItemDelegate {
public:
    // m_proprio must be fetched before this object is installed on the grid. montaTela constructs
    // it as the argument of setItemDelegate, so itemDelegate() still returns the earlier delegate
    // here; fetched later it would return this object, and paint would call itself without end. Qt
    // does not delete a replaced delegate, so the pointer stays usable.
    explicit DocumentoGuardado(vesko::ui::DataSetGrid *grade)
        : QStyledItemDelegate(grade), m_grade(grade), m_proprio(grade->itemDelegate()) {}

    // Reads the field's value through FieldValueRole, not the cell's display text. A null value
    // and one made only of blanks both count as no document.
    static bool guardado(const QModelIndex &index) {
        const QVariant v = index.data(vesko::data::DataSetModel::FieldValueRole);
        return !v.isNull() && !QString::fromLatin1(v.toByteArray()).trimmed().isEmpty();
    }
    // Goes by the field name of the column, not by its position, so the columns can be reordered
    // without touching the delegate.
    bool ehDocumento(const QModelIndex &index) const {
        const QString campo = m_grade->fieldNameAt(index.column());
        return campo == QLatin1String("HTMLEDITAL") || campo == QLatin1String("HTMLATA");
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        if (!ehDocumento(index)) {
            m_proprio->paint(painter, option, index);
            return;
        }
        // The background has to be filled first, because on this path the grid's own delegate
        // paints nothing and the icon covers only part of the cell.
        painter->fillRect(option.rect, m_grade->cellColours(index).background);
        const QIcon icone = m_grade->style()->standardIcon(guardado(index) ? QStyle::SP_DialogApplyButton
                                                                           : QStyle::SP_DialogCancelButton);
        // The icon is a square two pixels shorter than the row, leaving one pixel above and one
        // below: a row of 20 gives 18. In very low rows it stops shrinking at 8, so a row of 9
        // gives 8 and not 7.
        const int lado = std::max(option.rect.height() - 2, 8);
        icone.paint(painter, QRect(option.rect.left() + 10, option.rect.top() + 1, lado, lado));
    }
    // Taken from the grid's own delegate for document columns too, so an icon cell asks for the
    // same size as it would without this class.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        return m_proprio->sizeHint(option, index);
    }

private:
    vesko::ui::DataSetGrid *m_grade;
    QAbstractItemDelegate *m_proprio;
};

// Decides two things that must agree: montaProcedimento gives these columns a masked box, and
// gravaCaixa parses their text as a date. A date column missing here would get a plain box and go
// through setTyped. The sanction dates are not listed because they are not tied to a field of the
// procedure.
bool ehData(const QString &coluna) {
    static const QStringList datas = {QStringLiteral("DTPUBL"),   QStringLiteral("DTSESSAO"),
                                      QStringLiteral("DTADESAO"), QStringLiteral("VIGENI"),
                                      QStringLiteral("VIGENF"),   QStringLiteral("DTRES")};
    return datas.contains(coluna);
}

} // namespace

// The order matters. The callbacks are prepared first because m_logica takes them over, montaTela
// needs m_logica for its lists and datasets, and the listener comes last because mostraRegistro
// walks the boxes montaTela made. Several callbacks use widgets that do not exist until montaTela
// has run, which is why Abrir waits for onShow.
TfrmSincInformacao::TfrmSincInformacao(bool de2024, QWidget *parent) : TForm(parent) {
    setObjectName(de2024 ? QStringLiteral("frmSincInformacao2024") : QStringLiteral("frmSincInformacao"));
    setWindowTitle(QStringLiteral("SINC - CONTRATA"));
    SincInformacao::Servicos s;
    s.pesquisaEntidade = [this]() -> std::optional<QString> {
        TFrmPsqEntidade form(this);
        form.exec();
        return form.EMPRESA();
    };
    // Closing the search with anything but mrOk gives nullopt, which tells the logic that no
    // supplier was picked.
    s.pesquisaFornecedor = [this]() -> std::optional<QString> {
        TfrmPsqFornecedor form(this);
        if (form.exec() != mrOk)
            return std::nullopt;
        return form.CODIF();
    };
    s.hoje = [] { return QDate::currentDate(); };
    s.foco = [this](const QString &nome) { focaCaixa(nome); };
    // The enum value is used directly as the tab index, so the tabs in montaTela must be added in
    // the order of Aba.
    s.mostraAba = [this](Aba aba) { pgControl->setCurrentIndex(int(aba)); };
    // m_recusada has to be cleared before mostraRegistro, which skips the refused box. Otherwise,
    // after a cancelled change, that box would go on showing the refused text instead of the
    // record's value. aplicaModo comes after the values are in place.
    s.telaMudou = [this] {
        if (!m_logica->modoEdicao())
            m_recusada = nullptr; // nothing typed is pending any more
        mostraEntradas();
        mostraRegistro();
        aplicaModo();
    };
    m_logica = std::make_unique<SincInformacao>(de2024, DM->Conexao, DM->EXERCICIO, std::move(s));
    montaTela();
    // Any event of the dataset refreshes the boxes, so moving to another row in DBGrid1 shows that
    // row. Destroyed is left out because mostraRegistro would read fields of a dataset that is
    // going away.
    m_ouvinte = m_logica->cdsProcedimentos.addListener([this](TDataSet &, DataEvent e) {
        if (e != DataEvent::Destroyed)
            mostraRegistro();
    });
}

// m_logica and its datasets are destroyed with the members, before the base class deletes the
// child widgets. The grids must therefore let go of the datasets here, or they would outlive them
// while still pointing at them. The listener goes first so that nothing calls mostraRegistro
// during the teardown.
TfrmSincInformacao::~TfrmSincInformacao() {
    m_logica->cdsProcedimentos.removeListener(m_ouvinte);
    for (vesko::ui::DataSetGrid *g : {DBGrid1, DBGridOrgaos, DBGridLicitantes, DBGridSancoes})
        g->setDataSet(nullptr);
}

void TfrmSincInformacao::montaTela() {
    resize(1000, 680);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);
    pTitulo = new QLabel(QStringLiteral("   Informações - SINC - CONTRATA"), this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    raiz->addWidget(pTitulo);

    auto *barra = new QHBoxLayout;
    // Push buttons in a QDialog are auto-default, so Enter in a box could click one of them. That
    // is switched off because Enter moves to the next field here, as eventFilter shows.
    const auto botao = [this](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    btnInserir = botao(QStringLiteral("btnInserir"), QStringLiteral("&Inserir"));
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    for (QPushButton *b : {btnInserir, btnAlterar, btnExcluir})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    pgControl = new QTabWidget(this);
    pgControl->setObjectName(QStringLiteral("pgControl"));
    // The order of these four calls is a rule: mostraAba and eventFilter find a page by the number
    // of its Aba value. The calls also create the grids and buttons of each page, which the loops
    // and connections below rely on.
    pgControl->addTab(montaProcedimento(), QStringLiteral("PROCEDIMENTOS"));
    pgControl->addTab(montaOrgaos(), QStringLiteral("ÓRGÃOS"));
    pgControl->addTab(montaLicitantes(), QStringLiteral("LICITANTES"));
    pgControl->addTab(montaSancoes(), QStringLiteral("SANÇÕES"));
    raiz->addWidget(pgControl);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(&m_logica->cdsProcedimentos);
    QList<vesko::ui::GridColumn> cols;
    for (const Coluna &c : kColunasProcedimentos)
        cols.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 0, true});
    DBGrid1->setColumns(cols);
    DBGrid1->setItemDelegate(new DocumentoGuardado(DBGrid1));
    // The grids only show: what is typed goes through the boxes and the add buttons.
    for (vesko::ui::DataSetGrid *g : {DBGrid1, DBGridOrgaos, DBGridLicitantes, DBGridSancoes})
        g->setReadOnly(true);
    // The grid of procedures takes the height the tabs leave.
    vesko::ui::keepRowsInSight(DBGrid1, 6);
    raiz->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    btnConfirmar = botao(QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancela&r"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair (Esc)"));
    rodape->addStretch();
    for (QPushButton *b : {btnConfirmar, btnCancelar, btnSair})
        rodape->addWidget(b);
    raiz->addLayout(rodape);
    setCancelButton(btnSair);
    btnConfirmar->setEnabled(false);
    btnCancelar->setEnabled(false);

    SincInformacao &l = *m_logica;
    // Inserir and Alterar go through semGrades because both put a row into a state that a grid
    // reacting to it could disturb.
    connect(btnInserir, &QPushButton::clicked, this, [this, &l] { semGrades([&l] { l.Inserir(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this, &l] { semGrades([&l] { l.Alterar(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [&l] { l.Excluir(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this, &l] {
        // The box being typed in hands its text to the record first.
        // A text the record refused keeps the record from being saved without it.
        if (QWidget *w = QApplication::focusWidget(); w && !sair(w))
            return;
        l.Confirmar();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [&l] { l.Cancelar(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEntidade, &QPushButton::clicked, this, [&l] { l.ProcuraEntidade(); });
    connect(btnOrgao, &QPushButton::clicked, this, [&l] { l.ProcuraFornecedor(Aba::Orgaos); });
    connect(btnLicitante, &QPushButton::clicked, this, [&l] { l.ProcuraFornecedor(Aba::Licitantes); });
    connect(btnSancionado, &QPushButton::clicked, this, [&l] { l.ProcuraFornecedor(Aba::Sancoes); });
    // The boxes are copied into m_logica->entradas before the action runs, so it works with what
    // is on the screen at the moment of the click. The pointer to member lets the six add and
    // remove buttons share one slot, and the grids are detached while it runs.
    const auto acao = [this](QPushButton *b, void (SincInformacao::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            leEntradas();
            semGrades([this, f] { (m_logica.get()->*f)(); });
        });
    };
    acao(btnAddO, &SincInformacao::AddOrgao);
    acao(btnRemO, &SincInformacao::RemOrgao);
    acao(btnAddL, &SincInformacao::AddLicitante);
    acao(btnRemL, &SincInformacao::RemLicitante);
    acao(btnAddS, &SincInformacao::AddSancao);
    acao(btnRemS, &SincInformacao::RemSancao);

    // The grids paint with the lookups' colours ($E6EFEF, $EFF7F7, selected $9CDEF7), the grid's own.
}

// Ties a box to a field of the procedure. The dataField property is how entrar and sair tell a
// tied box from the free ones in the other tabs, and m_ligacoes is what the show, write and enable
// loops walk. A combo gets its items in the order of lista, so its current index is also the
// position of the code in that list.
void TfrmSincInformacao::liga(QWidget *w, const QString &coluna, const QList<ItemLista> &lista) {
    w->setProperty("dataField", coluna);
    w->installEventFilter(this);
    m_ligacoes.append({w, coluna, lista});
    if (auto *cb = qobject_cast<QComboBox *>(w)) {
        for (const ItemLista &i : lista)
            cb->addItem(i.texto);
        // activated is sent for a choice made by the user and not for setCurrentIndex, so showing
        // a record does not write it back. The tie is looked up again by widget because a
        // reference into m_ligacoes could dangle when the list grows.
        connect(cb, &QComboBox::activated, this, [this, w] {
            for (const Ligacao &l : m_ligacoes)
                if (l.widget == w)
                    gravaCaixa(l);
        });
    } else if (auto *ch = qobject_cast<QCheckBox *>(w)) {
        // clicked, unlike toggled, is not sent by setChecked, so mostraRegistro can tick the box
        // without causing a write.
        connect(ch, &QCheckBox::clicked, this, [this, w] {
            for (const Ligacao &l : m_ligacoes)
                if (l.widget == w)
                    gravaCaixa(l);
        });
    }
}

QWidget *TfrmSincInformacao::montaProcedimento() {
    const bool de2024 = m_logica->de2024();
    auto *aba = new QWidget;
    m_abaProcedimento = aba;
    auto *g = new QGridLayout(aba);
    int linha = 0;
    // The name "ed" plus the column serves findChild, while caixa finds the box by the column
    // alone. A line edit gets no signal for writing: its text is stored when the focus leaves it,
    // through sair.
    const auto edit = [this, aba](const QString &coluna) -> QLineEdit * {
        QLineEdit *e = ehData(coluna) ? new vesko::ui::MaskedEdit(kMascaraData, aba) : new QLineEdit(aba);
        e->setObjectName(QStringLiteral("ed") + coluna);
        liga(e, coluna);
        return e;
    };
    const auto combo = [this, aba](const QString &coluna, const QList<ItemLista> &lista) {
        auto *cb = new QComboBox(aba);
        cb->setObjectName(QStringLiteral("cb") + coluna);
        liga(cb, coluna, lista);
        vesko::ui::narrowComboBoxes(aba);
        return cb;
    };
    // The fields in two columns of nine rows, the price registration and the result side by side
    // below them: the tab fits a screen of 1024 x 768 with the grid of procedures under it.
    constexpr int kLinhasPorColuna = 9;
    g->setVerticalSpacing(2);
    // Each block of nine rows owns four grid columns: the label and up to three widgets. linha
    // counts on across both blocks, so linha 9 (Valor Estimado) lands in row 0, column 4. Two
    // blocks hold 18 rows; the fourteen calls here and the two extra rows of 2024 make at most 16.
    // A nineteenth would start at column 8, beyond the span of the group boxes below.
    const auto fila = [&](const QString &rotulo, std::initializer_list<QWidget *> ws) {
        const int r = linha % kLinhasPorColuna;
        int c = (linha / kLinhasPorColuna) * 4;
        g->addWidget(new QLabel(rotulo, aba), r, c++);
        for (QWidget *w : ws)
            g->addWidget(w, r, c++);
        ++linha;
    };
    btnEntidade = new QPushButton(QStringLiteral("..."), aba);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setAutoDefault(false);
    fila(QStringLiteral("Entidade"), {edit(QStringLiteral("EMPRESA")), btnEntidade});
    fila(QStringLiteral("Tipo"), {combo(QStringLiteral("CODPROC"), m_logica->tipos())});
    fila(de2024 ? QStringLiteral("Nº Procedimento/ Ano") : QStringLiteral("Nº do Edital / Ano"),
         {edit(QStringLiteral("NUMEDITAL")), edit(QStringLiteral("ANOEDITAL"))});
    fila(QStringLiteral("Data Publicação"), {edit(QStringLiteral("DTPUBL"))});
    fila(de2024 ? QStringLiteral("ID Procedimento") : QStringLiteral("ID Contratação"),
         {edit(QStringLiteral("ID"))});
    fila(QStringLiteral("Nº do Processo / Ano"),
         {edit(QStringLiteral("NUMPROC")), edit(QStringLiteral("ANOPROC"))});
    fila(QStringLiteral("Nº da Lei / Ano"), {edit(QStringLiteral("NUMLEI")), edit(QStringLiteral("ANOLEI"))});
    fila(QStringLiteral("Criterio de Julgamento"),
         {combo(QStringLiteral("CRITERIO"), listas_contrata::criterios())});
    fila(QStringLiteral("Data Realização"), {edit(QStringLiteral("DTSESSAO"))});
    fila(QStringLiteral("Valor Estimado"), {edit(QStringLiteral("VRINICIAL"))});
    fila(QStringLiteral("Finalidade"), {combo(QStringLiteral("FINALIDADE"), listas_contrata::finalidades())});
    fila(QStringLiteral("Regime de Execução"), {combo(QStringLiteral("REGIME"), listas_contrata::regimes())});
    fila(QStringLiteral("Sistema - Pregão Eletrônico"), {edit(QStringLiteral("PREGAO"))});
    fila(QStringLiteral("Objeto"), {edit(QStringLiteral("OBJETO"))});
    if (de2024) {
        fila(QStringLiteral("Id PNCP"), {edit(QStringLiteral("ID_PNCP"))});
        auto *ch = new QCheckBox(QStringLiteral("Orçamento Sigiloso"), aba);
        ch->setObjectName(QStringLiteral("chSIGILOSO"));
        liga(ch, QStringLiteral("SIGILOSO"));
        // The check box carries its own text, so it skips the label column and lines up with the
        // other boxes: linha 15 gives row 6, column 5. linha is advanced by hand because fila was
        // not used.
        g->addWidget(ch, linha % kLinhasPorColuna, (linha / kLinhasPorColuna) * 4 + 1);
        ++linha;
    }
    auto *ata = new QGroupBox(QStringLiteral("Registro de Preço"), aba);
    auto *ga = new QFormLayout(ata);
    ga->setVerticalSpacing(2);
    auto *numAta = new QHBoxLayout;
    numAta->addWidget(edit(QStringLiteral("NUMATA")));
    numAta->addWidget(edit(QStringLiteral("ANOATA")));
    ga->addRow(QStringLiteral("Nº da Ata / Ano"), numAta);
    ga->addRow(QStringLiteral("Data Adesão"), edit(QStringLiteral("DTADESAO")));
    ga->addRow(QStringLiteral("Vigência Inicial"), edit(QStringLiteral("VIGENI")));
    ga->addRow(QStringLiteral("Vigência Final"), edit(QStringLiteral("VIGENF")));
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(ata);
    auto *res = new QGroupBox(QStringLiteral("Resultado"), aba);
    auto *gr = new QFormLayout(res);
    gr->setVerticalSpacing(2);
    gr->addRow(QStringLiteral("Situação"), combo(QStringLiteral("RESULT"), listas_contrata::resultados()));
    gr->addRow(QStringLiteral("Data"), edit(QStringLiteral("DTRES")));
    gr->addRow(QStringLiteral("Valor Final"), edit(QStringLiteral("VRFINAL")));
    caixas->addWidget(res);
    // Row 9 is the first one fila cannot reach, and the span of 7 covers columns 0 to 6, those in
    // use by both blocks. The stretch on row 10 takes the spare height, so the rows above stay
    // close together.
    g->addLayout(caixas, kLinhasPorColuna, 0, 1, 7);
    g->setRowStretch(kLinhasPorColuna + 1, 1);
    return aba;
}

namespace {

// The box gets the form's event filter but no dataField, so sair treats it as a free entry and
// passes its text through Entradas.
QLineEdit *entrada(QWidget *pai, const QString &nome, QObject *filtro) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->installEventFilter(filtro);
    return e;
}

QPushButton *botaoAba(QWidget *pai, const QString &nome, const QString &texto) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QComboBox *listaAba(QWidget *pai, const QString &nome, const QList<ItemLista> &itens, QObject *filtro) {
    auto *cb = new QComboBox(pai);
    cb->setObjectName(nome);
    for (const ItemLista &i : itens)
        cb->addItem(i.texto);
    // Adding items to an empty combo selects the first one. Setting -1 leaves nothing chosen, so a
    // value is not taken from the user without a choice.
    cb->setCurrentIndex(-1);
    cb->installEventFilter(filtro);
    vesko::ui::narrowComboBoxes(pai);
    return cb;
}

} // namespace

QWidget *TfrmSincInformacao::montaOrgaos() {
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    auto *h = new QHBoxLayout;
    edOrgao = entrada(aba, QStringLiteral("edOrgao"), this);
    btnOrgao = botaoAba(aba, QStringLiteral("btnOrgao"), QStringLiteral("..."));
    cbPerfil = listaAba(aba, QStringLiteral("cbPerfil"), listas_contrata::perfis(), this);
    btnAddO = botaoAba(aba, QStringLiteral("btnAddO"), QStringLiteral("+"));
    btnRemO = botaoAba(aba, QStringLiteral("btnRemO"), QStringLiteral("-"));
    h->addWidget(new QLabel(QStringLiteral("Órgão"), aba));
    // The list type is spelled out because the pointers have different classes, and a plain braced
    // list would not compile in a range for.
    for (QWidget *w : std::initializer_list<QWidget *>{edOrgao, btnOrgao})
        h->addWidget(w);
    h->addWidget(new QLabel(QStringLiteral("Perfil"), aba));
    for (QWidget *w : std::initializer_list<QWidget *>{cbPerfil, btnAddO, btnRemO})
        h->addWidget(w);
    v->addLayout(h);
    DBGridOrgaos = new vesko::ui::DataSetGrid(aba);
    DBGridOrgaos->setObjectName(QStringLiteral("DBGridOrgaos"));
    DBGridOrgaos->setDataSet(&m_logica->cdsOrgaos);
    DBGridOrgaos->setColumns(
        colunas({{"CODIF", "Código"}, {"NOME", "Nome do Órgão"}, {"INSMF", "CNPJ"}, {"PERFIL", "Perfil"}}));
    v->addWidget(DBGridOrgaos);
    return aba;
}

QWidget *TfrmSincInformacao::montaLicitantes() {
    const bool de2024 = m_logica->de2024();
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    auto *h = new QHBoxLayout;
    edLicitante = entrada(aba, QStringLiteral("edLicitante"), this);
    btnLicitante = botaoAba(aba, QStringLiteral("btnLicitante"), QStringLiteral("..."));
    edOrdem = entrada(aba, QStringLiteral("edOrdem"), this);
    // Without an event filter, this box triggers nothing by itself. Its state is picked up by the
    // next leEntradas, for example when the add button is clicked.
    chVencedor = new QCheckBox(QStringLiteral("Vencedor"), aba);
    chVencedor->setObjectName(QStringLiteral("chVencedor"));
    btnAddL = botaoAba(aba, QStringLiteral("btnAddL"), QStringLiteral("+"));
    btnRemL = botaoAba(aba, QStringLiteral("btnRemL"), QStringLiteral("-"));
    h->addWidget(new QLabel(QStringLiteral("Fornecedor"), aba));
    h->addWidget(edLicitante);
    h->addWidget(btnLicitante);
    auto *rotuloOrdem = new QLabel(QStringLiteral("Ordem"), aba);
    h->addWidget(rotuloOrdem);
    h->addWidget(edOrdem);
    h->addWidget(chVencedor);
    h->addWidget(btnAddL);
    h->addWidget(btnRemL);
    // The three widgets are built in both modes and only hidden outside 2024, because
    // mostraEntradas, leEntradas and eventFilter use them without asking for the mode.
    rotuloOrdem->setVisible(de2024);
    edOrdem->setVisible(de2024);
    chVencedor->setVisible(de2024);
    v->addLayout(h);
    DBGridLicitantes = new vesko::ui::DataSetGrid(aba);
    DBGridLicitantes->setObjectName(QStringLiteral("DBGridLicitantes"));
    DBGridLicitantes->setDataSet(&m_logica->cdsLicitantes);
    DBGridLicitantes->setColumns(
        de2024 ? colunas({{"CODIF", "Código"},
                          {"NOME", "Nome do Fornecedor"},
                          {"INSMF", "CPF/CNPJ"},
                          {"CLASSIFICA", "Ordem"},
                          {"VENCEDOR", "Vencedor"}})
               : colunas({{"CODIF", "Código"}, {"NOME", "Nome do Fornecedor"}, {"INSMF", "CPF/CNPJ"}}));
    v->addWidget(DBGridLicitantes);
    return aba;
}

QWidget *TfrmSincInformacao::montaSancoes() {
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    auto *g = new QGridLayout;
    edSancionado = entrada(aba, QStringLiteral("edSancionado"), this);
    btnSancionado = botaoAba(aba, QStringLiteral("btnSancionado"), QStringLiteral("..."));
    edContrato = new vesko::ui::MaskedEdit(QStringLiteral("9999/99;1;_"), aba);
    edContrato->setObjectName(QStringLiteral("edContrato"));
    edContrato->installEventFilter(this);
    cbTipoSancao = listaAba(aba, QStringLiteral("cbTipoSancao"), listas_contrata::tiposSancao(), this);
    cbEsfera = listaAba(aba, QStringLiteral("cbEsfera"), listas_contrata::esferas(), this);
    edLeiSancao = entrada(aba, QStringLiteral("edLeiSancao"), this);
    edAnoLeiSancao = entrada(aba, QStringLiteral("edAnoLeiSancao"), this);
    // These boxes have no dataField, so entrar recognises the three of them by pointer and hands
    // their object names to the logic. Renaming one changes what EntraCaixa receives.
    const auto data = [this, aba](const QString &nome) {
        auto *e = new vesko::ui::MaskedEdit(kMascaraData, aba);
        e->setObjectName(nome);
        e->installEventFilter(this);
        return e;
    };
    edNotificacao = data(QStringLiteral("edNotificacao"));
    edInicio = data(QStringLiteral("edInicio"));
    edTermino = data(QStringLiteral("edTermino"));
    // The supplier's code is read whole, however the lists beside it stretch (the contract's box
    // keeps the width of its mask as every code box does).
    vesko::ui::widenForCharacters(edSancionado, 8);
    btnAddS = botaoAba(aba, QStringLiteral("btnAddS"), QStringLiteral("+"));
    btnRemS = botaoAba(aba, QStringLiteral("btnRemS"), QStringLiteral("-"));
    int c = 0;
    // Three fields a row: four made the tab, and the window with it, wider than a 1024 x 768 screen.
    constexpr int kPorLinha = 3;
    // Each entry takes two grid columns, label and boxes. The fifth one, the law, has c = 4, which
    // gives row 1 with its label in column 2 and its boxes in column 3.
    const auto par = [&](const QString &rotulo, QLayout *caixas) {
        g->addWidget(new QLabel(rotulo, aba), c / kPorLinha, (c % kPorLinha) * 2);
        g->addLayout(caixas, c / kPorLinha, (c % kPorLinha) * 2 + 1);
        ++c;
    };
    // Only line edits stretch; buttons, combos and labels keep their natural width, so spare room
    // goes to the text.
    const auto lado = [](std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : ws)
            h->addWidget(w, qobject_cast<QLineEdit *>(w) ? 1 : 0);
        return h;
    };
    // The lookup fills the supplier's code, so it stands after that box; the law's number and its
    // year are one reference ("14133 / 2021") under one label.
    par(QStringLiteral("Fornecedor"), lado({edSancionado, btnSancionado}));
    par(QStringLiteral("Contrato"), lado({edContrato}));
    par(QStringLiteral("Tipo de Sanção"), lado({cbTipoSancao}));
    par(QStringLiteral("Âmbito de Validade"), lado({cbEsfera}));
    vesko::ui::widenForCharacters(edAnoLeiSancao, 4);
    par(QStringLiteral("Lei / Ano (Fundamentação)"), lado({edLeiSancao, new QLabel(QStringLiteral("/"), aba), edAnoLeiSancao}));
    par(QStringLiteral("Notificação"), lado({edNotificacao}));
    par(QStringLiteral("Início"), lado({edInicio}));
    par(QStringLiteral("Término"), lado({edTermino}));
    // Column 6 is the first one after the three pairs, which fill columns 0 to 5. A change of
    // kPorLinha moves the buttons along.
    g->addWidget(btnAddS, 0, kPorLinha * 2);
    g->addWidget(btnRemS, 1, kPorLinha * 2);
    v->addLayout(g);
    DBGridSancoes = new vesko::ui::DataSetGrid(aba);
    DBGridSancoes->setObjectName(QStringLiteral("DBGridSancoes"));
    DBGridSancoes->setDataSet(&m_logica->cdsSancoes);
    DBGridSancoes->setColumns(colunas({{"CODIF", "Código"},
                                       {"NOME", "Nome do Fornecedor"},
                                       {"CONTRATO", "Contrato"},
                                       {"TIPO", "Tipo"},
                                       {"ESFERA", "Âmbito"},
                                       {"NUMLEI", "Legislação"},
                                       {"DTNOTIF", "Notificação"},
                                       {"DTINI", "Vig. inicial"},
                                       {"DTFIM", "Vig. Final"}}));
    v->addWidget(DBGridSancoes);
    return aba;
}

void TfrmSincInformacao::semGrades(const std::function<void()> &acao) {
    // The grids let go while a row starts or is written: a view that adopts a new row as its current
    // one would move the cursor and drop the row before anything is typed into it.
    const std::pair<vesko::ui::DataSetGrid *, TDataSet *> grades[] = {
        {DBGrid1, &m_logica->cdsProcedimentos},
        {DBGridOrgaos, &m_logica->cdsOrgaos},
        {DBGridLicitantes, &m_logica->cdsLicitantes},
        {DBGridSancoes, &m_logica->cdsSancoes}};
    for (const auto &[grade, ds] : grades)
        grade->setDataSet(nullptr);
    // The destructor puts the datasets back when semGrades ends, even if acao throws; without it
    // an error would leave the four grids empty. It must be declared before acao runs, and it
    // works on the same table of pairs, so each grid gets its own dataset again.
    struct Religa {
        decltype(grades) &g;
        ~Religa() {
            for (const auto &[grade, ds] : g)
                grade->setDataSet(ds);
        }
    } religa{grades};
    acao();
}

QWidget *TfrmSincInformacao::caixa(const QString &coluna) const {
    for (const Ligacao &l : m_ligacoes)
        if (l.coluna == coluna)
            return l.widget;
    return nullptr;
}

void TfrmSincInformacao::onShow() {
    m_logica->Abrir();
}

// The guard keeps dataset events that arrive during the refresh from starting it again, and makes
// gravaCaixa return at once, so showing a value never writes it.
void TfrmSincInformacao::mostraRegistro() {
    if (m_atualizando)
        return;
    m_atualizando = true;
    TClientDataSet &cds = m_logica->cdsProcedimentos;
    // While a record is being edited the dataset may still count as empty, as with a first
    // insertion, so editando() is accepted too. Without a record, f stays null for each box and
    // they are all cleared.
    const bool temRegistro = cds.Active() && (!cds.IsEmpty() || m_logica->editando());
    for (const Ligacao &l : m_ligacoes) {
        const TField *f = temRegistro ? cds.FindField(l.coluna) : nullptr;
        // Browsing, an amount reads as money ("150.000,00"); while the record is being changed, its box
        // holds the plain number the user types over.
        const QString valor = !f || f->IsNull()       ? QString()
                              : m_logica->editando() ? f->EditText()
                                                     : f->DisplayText();
        if (auto *cb = qobject_cast<QComboBox *>(l.widget)) {
            cb->setCurrentIndex(listas_contrata::indiceDe(l.lista, valor.trimmed()));
        } else if (auto *ch = qobject_cast<QCheckBox *>(l.widget)) {
            // Only "S" ticks the box; "N", a null field and no record leave it unticked.
            ch->setChecked(valor == QLatin1String("S"));
        } else if (auto *e = qobject_cast<QLineEdit *>(l.widget)) {
            // Text being typed is kept: a box with the focus and unsaved changes is not
            // overwritten, and neither is the refused one. A focused box whose text was already
            // stored has its modified flag cleared by gravaCaixa, so it is refreshed like the
            // others.
            if ((!e->hasFocus() || !e->isModified()) && e != m_recusada) {
                e->setText(valor);
                e->setCursorPosition(0); // a long object reads from its start, not from its end
            }
        }
    }
    m_atualizando = false;
}

// Stores one tied box in its field. False means only that the record refused the value; when there
// is nothing to do, because a refresh is running, no edit is open or the field does not exist, the
// answer is true so that callers carry on.
bool TfrmSincInformacao::gravaCaixa(const Ligacao &l) {
    if (m_atualizando || !m_logica->editando())
        return true;
    TField *f = m_logica->cdsProcedimentos.FindField(l.coluna);
    if (!f)
        return true;
    // Setting a field can raise a dataset event, and the listener would then run mostraRegistro in
    // the middle of the write. The flag suppresses that refresh and must be lowered on both ways
    // out, success and refusal.
    m_atualizando = true;
    try {
        if (auto *cb = qobject_cast<QComboBox *>(l.widget)) {
            const int i = cb->currentIndex();
            // With nothing chosen the index is -1, so codigo is empty and the field is cleared to
            // null instead of receiving an empty text. The same happens for a list item whose code
            // is empty.
            const QString codigo = i >= 0 && i < l.lista.size() ? l.lista[i].codigo : QString();
            codigo.isEmpty() ? f->Clear() : f->setAsString(codigo);
        } else if (auto *ch = qobject_cast<QCheckBox *>(l.widget)) {
            f->setAsString(ch->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        } else if (auto *e = qobject_cast<QLineEdit *>(l.widget)) {
            QString texto = e->text().trimmed();
            if (l.coluna == QLatin1String("NUMLEI"))
                texto = texto.toUpper();
            // An empty date clears the field and a valid one is stored as a date. Any other text
            // throws the same kind of error a refused typed value may raise, so the catch below
            // deals with both.
            if (ehData(l.coluna)) {
                if (informacao_datas::vazia(texto))
                    f->Clear();
                else if (const QDate d = informacao_datas::le(texto); d.isValid())
                    f->setAsDate(d);
                else
                    throw vesko::ConversionError(vesko::data::msg::typedRefused(
                        f->DisplayName(), vesko::data::msg::invalidDate(texto)));
            } else {
                f->setTyped(texto);
            }
            // Marks the text as stored. mostraRegistro may then replace it with the field's own
            // formatting, even while the box keeps the focus.
            e->setModified(false);
        }
        if (m_recusada == l.widget)
            m_recusada = nullptr;
    } catch (const vesko::Error &erro) {
        // The box is marked before the message opens, because the message runs its own event loop
        // and a refresh in that time would replace the text the user has to correct. The mark
        // stays until the box is written successfully or the edit ends.
        m_recusada = l.widget;
        m_atualizando = false;
        vesko::ui::showMessageBox(QStringLiteral("OK"), userCause(erro), vesko::ui::Icon::Warning);
        l.widget->setFocus();
        return false;
    }
    m_atualizando = false;
    return true;
}

// Overwrites every free entry with what the logic holds, so text that leEntradas has not yet read
// is lost. The two methods mirror each other: a new entry must be added to both.
void TfrmSincInformacao::mostraEntradas() {
    const SincInformacao::Entradas &e = m_logica->entradas;
    edOrgao->setText(e.edOrgao);
    cbPerfil->setCurrentIndex(e.cbPerfil);
    edLicitante->setText(e.edLicitante);
    edOrdem->setText(e.edOrdem);
    chVencedor->setChecked(e.chVencedor);
    edSancionado->setText(e.edSancionado);
    edContrato->setText(e.edContrato);
    cbTipoSancao->setCurrentIndex(e.cbTipoSancao);
    cbEsfera->setCurrentIndex(e.cbEsfera);
    edLeiSancao->setText(e.edLeiSancao);
    edAnoLeiSancao->setText(e.edAnoLeiSancao);
    edNotificacao->setText(e.edNotificacao);
    edInicio->setText(e.edInicio);
    edTermino->setText(e.edTermino);
}

// Has to run before a call that may end in telaMudou, since mostraEntradas would otherwise bring
// back the old values.
void TfrmSincInformacao::leEntradas() {
    SincInformacao::Entradas &e = m_logica->entradas;
    e.edOrgao = edOrgao->text();
    e.cbPerfil = cbPerfil->currentIndex();
    e.edLicitante = edLicitante->text();
    e.edOrdem = edOrdem->text();
    e.chVencedor = chVencedor->isChecked();
    e.edSancionado = edSancionado->text();
    e.edContrato = edContrato->text();
    e.cbTipoSancao = cbTipoSancao->currentIndex();
    e.cbEsfera = cbEsfera->currentIndex();
    e.edLeiSancao = edLeiSancao->text();
    e.edAnoLeiSancao = edAnoLeiSancao->text();
    e.edNotificacao = edNotificacao->text();
    e.edInicio = edInicio->text();
    e.edTermino = edTermino->text();
}

// During an edit the tied boxes open and all four grids are disabled, so the user cannot move to
// another row under the open record. The buttons of the bodies follow a separate condition from
// those of bidders and sanctions.
void TfrmSincInformacao::aplicaModo() {
    const SincInformacao &l = *m_logica;
    const bool edicao = l.modoEdicao();
    for (const Ligacao &lg : m_ligacoes)
        lg.widget->setEnabled(edicao);
    btnEntidade->setEnabled(edicao);
    for (vesko::ui::DataSetGrid *g : {DBGrid1, DBGridOrgaos, DBGridLicitantes, DBGridSancoes})
        g->setEnabled(!edicao);
    btnConfirmar->setEnabled(l.confirmarAtivo());
    btnCancelar->setEnabled(l.confirmarAtivo());
    btnAddO->setEnabled(l.botoesOrgao());
    btnRemO->setEnabled(l.botoesOrgao());
    for (QPushButton *b : {btnAddL, btnRemL, btnAddS, btnRemS})
        b->setEnabled(l.botoesLicitanteSancao());
}

// Accepts a column name such as "EMPRESA" or an object name such as "edOrgao", in that order; an
// unknown name does nothing. The page is brought forward first because a widget on a hidden page
// cannot take the focus at once.
void TfrmSincInformacao::focaCaixa(const QString &nome) {
    QWidget *w = caixa(nome);
    if (!w)
        w = findChild<QWidget *>(nome);
    if (!w)
        return;
    for (int i = 0; i < pgControl->count(); ++i)
        if (pgControl->widget(i)->isAncestorOf(w))
            pgControl->setCurrentIndex(i);
    w->setFocus();
}

// The sanction dates are announced by object name and tied boxes by column name. leEntradas runs
// first for the dates so that EntraCaixa sees the other boxes of the tab as they stand.
void TfrmSincInformacao::entrar(QObject *w) {
    const QString nome = w->objectName();
    if (w == edNotificacao || w == edInicio || w == edTermino) {
        leEntradas();
        m_logica->EntraCaixa(nome);
        return;
    }
    const QVariant coluna = w->property("dataField");
    if (coluna.isValid())
        m_logica->EntraCaixa(coluna.toString());
}

// Stores what was typed and then runs the rule for leaving that box. Only a refused text gives
// false, which btnConfirmar uses to stop the save. A widget with neither a field nor a rule, such
// as a button, just has the entries read and returns true.
bool TfrmSincInformacao::sair(QObject *w) {
    const QVariant coluna = w->property("dataField");
    if (coluna.isValid()) {
        // Only line edits are written here; combos and check boxes were already stored by the
        // signals connected in liga.
        for (const Ligacao &l : m_ligacoes)
            if (l.widget == w && qobject_cast<QLineEdit *>(w) && !gravaCaixa(l))
                return false;
        // SaiEntidade runs after the write, so the record already holds the new code. After a
        // refusal this point is not reached.
        if (coluna.toString() == QLatin1String("EMPRESA"))
            m_logica->SaiEntidade();
        return true;
    }
    leEntradas();
    if (w == edOrgao)
        m_logica->SaiCodigo(Aba::Orgaos);
    else if (w == edLicitante)
        m_logica->SaiCodigo(Aba::Licitantes);
    else if (w == edOrdem && m_logica->de2024())
        m_logica->SaiOrdem();
    else if (w == edSancionado)
        m_logica->SaiCodigo(Aba::Sancoes);
    else if (w == edContrato)
        m_logica->SaiContrato();
    return true;
}

bool TfrmSincInformacao::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        entrar(watched);
    } else if (event->type() == QEvent::FocusOut) {
        // The result is dropped because a focus change cannot be called back from here; on a
        // refusal gravaCaixa itself returns the focus to the box.
        sair(watched);
    } else if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        const bool naAbaProcedimento = m_abaProcedimento->isAncestorOf(static_cast<QWidget *>(watched));
        const bool sancao =
            pgControl->widget(int(Aba::Sancoes))->isAncestorOf(static_cast<QWidget *>(watched));
        const bool soF2 = watched == edLicitante || watched == edOrdem;
        // F2 opens the supplier search from the boxes that take a supplier code, and from edOrdem,
        // which belongs to the bidders. The entries are read first so that the redraw after the
        // search does not undo what was typed.
        if (tecla == Qt::Key_F2 && (watched == edOrgao || watched == edSancionado || soF2)) {
            leEntradas();
            m_logica->ProcuraFornecedor(watched == edOrgao        ? Aba::Orgaos
                                        : watched == edSancionado ? Aba::Sancoes
                                                                  : Aba::Licitantes);
            return true;
        }
        const bool navega = (naAbaProcedimento || sancao || watched == edOrgao) && !soF2;
        // Combos are left out because they need the arrow keys to change their own choice. For the
        // other boxes, returning true consumes the key, so Enter does not travel on to the dialog.
        if (navega && !qobject_cast<QComboBox *>(watched)) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    // Focus events must be passed on after entrar and sair have run; if they were swallowed, the
    // box would not handle gaining or losing the focus itself.
    return TForm::eventFilter(watched, event);
}
