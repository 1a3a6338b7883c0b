/*
 * Searches budget units by code or by name and shows them in a grid with navigation buttons and a
 * record counter. Nothing is listed until the first search: btnPesquisarClick reads the year,
 * turns the typed text into filters, joins four selects into one statement, binds its parameters
 * and opens cdsUnidade. Opening or scrolling that dataset updates the status bar through
 * mostraPosicao. The SQL text and its parameters are rebuilt on each search, so the two must be
 * changed together.
 */
#include "core/lookups/TFrmPesqUnidadeOrc.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/MaskedEdit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStatusBar>

namespace {

// The fallback name serves units whose row in TABUNIDADE is missing, which the left joins let
// through, or has no name. The selects share this expression, so a unit found by several of them
// with the same code and name gives identical rows, which the union merges into one.
const QString kNome = QStringLiteral("coalesce(substring(T.NOME from 1 for 60), 'UNIDADE ORÇAMENTARIA')");

// One filter per selection: each gets its own parameter names, so a statement never binds one name
// twice.
struct Filtro {
    // Either empty or starting with " and ", so it can only be appended to a select that already
    // has a where clause.
    QString condicao;
    // Parameter name and value, bound after the statement is set.
    QList<QPair<QString, QString>> parametros;
};

} // namespace

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Pesquisa Unidade Orçamentária"),
                         QStringLiteral("   Pesquisa Unidade Orçamentária")),
      sqlUnidade(QStringLiteral("sqlUnidade"), &conexao()) {
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    cdsUnidade.setProvider(&dspUnidade);

    auto *opcoes = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    opcoes->setObjectName(QStringLiteral("rgOpcoes"));
    auto *opcoesLayout = new QHBoxLayout(opcoes);
    rbCodigo = new QRadioButton(QStringLiteral("&1- Código"), opcoes);
    rbComecaCom = new QRadioButton(QStringLiteral("&2- Começa com"), opcoes);
    rbContem = new QRadioButton(QStringLiteral("&3- Contém"), opcoes);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbComecaCom->setObjectName(QStringLiteral("rbComecaCom"));
    rbContem->setObjectName(QStringLiteral("rbContem"));
    rbComecaCom->setChecked(true);
    // The group gives the three options a single click signal. It follows user clicks only, so the
    // setChecked above does not trigger it.
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *rb : {rbCodigo, rbComecaCom, rbContem}) {
        opcoesLayout->addWidget(rb);
        grupo->addButton(rb);
    }
    corpo()->addWidget(opcoes);

    edPesquisa = new vesko::ui::MaskedEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    QPalette p = edPesquisa->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 225)); // info-tip colour
    edPesquisa->setPalette(p);
    btnPesquisar = criaLinhaPesquisa(edPesquisa);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesqUnidadeOrc::btnPesquisarClick);
    connect(grupo, &QButtonGroup::buttonClicked, this, [this] {
        edPesquisa->setEditMask(QString());
        edPesquisa->setFocus();
    });

    // The four navigation buttons have no modal result, so they move through the list without
    // closing the form.
    btnPrimeiro = criaBotao(QStringLiteral("|<"), QStringLiteral("btnPrimeiro"));
    btnAnterior = criaBotao(QStringLiteral("<"), QStringLiteral("btnAnterior"));
    btnProximo = criaBotao(QStringLiteral(">"), QStringLiteral("btnProximo"));
    btnUltimo = criaBotao(QStringLiteral(">|"), QStringLiteral("btnUltimo"));
    // Before the first search the dataset is closed and the click does nothing; void() only gives
    // the conditional expression two branches of the same type.
    connect(btnPrimeiro, &QPushButton::clicked, this,
            [this] { cdsUnidade.Active() ? cdsUnidade.First() : void(); });
    connect(btnAnterior, &QPushButton::clicked, this,
            [this] { cdsUnidade.Active() ? cdsUnidade.Prior() : void(); });
    connect(btnProximo, &QPushButton::clicked, this,
            [this] { cdsUnidade.Active() ? cdsUnidade.Next() : void(); });
    connect(btnUltimo, &QPushButton::clicked, this,
            [this] { cdsUnidade.Active() ? cdsUnidade.Last() : void(); });
    btnOK = criaBotao(QStringLiteral("&OK"), QStringLiteral("btnOK"), mrOk);
    btnVoltar = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), mrCancel);
    setCancelButton(btnVoltar);

    // The grid needs btnOK to exist already, since Enter and double-click press it.
    DBGrid1 = criaGrade(cdsUnidade, QStringLiteral("DBGrid1"), btnOK);
    DBGrid1->setColumns({{QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 90},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 400}});
    // A title click sorts only by a data field that is neither Blob nor Memo, and only when there
    // are rows.
    connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this, [this](const QString &campo) {
        const vesko::data::TField *f = cdsUnidade.FindField(campo);
        if (f && f->isData() && f->DataType() != vesko::data::FieldType::Blob &&
            f->DataType() != vesko::data::FieldType::Memo && cdsUnidade.RecordCount() > 0)
            OrdenaGrid(&cdsUnidade, &cdsUnidade, campo);
    });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Added to the outer layout and not to corpo(), the bar sits below the button panel. It must
    // exist before the two handlers below can run, as they write to it.
    layout()->addWidget(StatusBar1);
    cdsUnidade.AfterScroll = [this](vesko::data::TDataSet &) { mostraPosicao(); };
    cdsUnidade.AfterOpen = [this](vesko::data::TDataSet &) { mostraPosicao(); };
}

void TFrmPesqUnidadeOrc::onShow() {
    edPesquisa->setFocus();
}

void TFrmPesqUnidadeOrc::mostraPosicao() {
    // With RecNo 3 and 12 records the text is " Registro 3 de 12".
    StatusBar1->showMessage(
        QStringLiteral(" Registro %1 de %2").arg(cdsUnidade.RecNo()).arg(cdsUnidade.RecordCount()));
}

// The installation record's year, read afresh as the search always did; the main data module's
// query is left open or closed as it was found.
QString TFrmPesqUnidadeOrc::anoExercicio() {
    vesko::data::TFDQuery &cliente = DM->qrCliente;
    // Remembered before the Close below, which would otherwise hide whether the query was open.
    const bool aberta = cliente.Active();
    cliente.Close();
    cliente.Open();
    // The year is copied out before the query may be closed again.
    const QString ano = cliente.IsEmpty() ? QString() : cliente.FieldByName(u"MEXER")->AsString().trimmed();
    if (!aberta)
        cliente.Close();
    return ano;
}

void TFrmPesqUnidadeOrc::btnPesquisarClick() {
    // Used for the DATA parameter: a MEXER of 2024 gives 01.01.2024.
    const QString ano = anoExercicio();
    const QString texto = edPesquisa->text().trimmed();

    // Called once per filtered select with the prefix A, B or C. Empty text gives no condition and
    // no parameters, so that select is not narrowed.
    const auto filtro = [&](const QString &prefixo) -> Filtro {
        if (texto.isEmpty())
            return {};
        // With prefix A and the text 12, the condition ends in ":ACOD" and ACOD is bound to "12".
        // The comparison is between texts, so "012" would not find the code 12.
        if (rbCodigo->isChecked()) {
            // The court code exactly as typed (the code is a number; its text is compared so that any
            // typing is harmless).
            const QString nome = prefixo + QStringLiteral("COD");
            return {QStringLiteral(" and cast(T.CODAUDESP as varchar(20)) = :") + nome, {{nome, texto}}};
        }
        // The two name searches differ only in the leading semicolon: "saude" is passed as
        // ";saude" for rbContem and unchanged for rbComecaCom. Typing the semicolon by hand under
        // rbComecaCom therefore gives the same search as rbContem.
        const LikeFilter f = MontaFiltroLikeParam(
            QStringLiteral("T.NOME"), rbContem->isChecked() ? QStringLiteral(";") + texto : texto, prefixo);
        return {QStringLiteral(" and ") + f.condition, f.parameters};
    };
    const Filtro a = filtro(QStringLiteral("A")), b = filtro(QStringLiteral("B")),
                 c = filtro(QStringLiteral("C"));

    // The first select names the result columns UNIDADE and NOME, which the grid's columns refer
    // to. The filters a, b and c each close the where clause of their own select, so the next "
    // union" must come after them. The final "order by 1" sorts the whole union by unit code as
    // text, so "10" comes before "9".
    const QString sql =
        QStringLiteral("select cast(T.CODLO as varchar(8)) as UNIDADE, ") + kNome +
        QStringLiteral(" as NOME from DESDIS D join TABEMPRESA E on E.EMPRESA = D.EMPRESA "
                       "join TABUNIDADE T on T.CODLO = D.CODLO "
                       "where D.EXTRA = 'N' and T.CODLO is not null and T.CODLO <> ''") +
        a.condicao + QStringLiteral(" union select cast(P.CODLO_ANT as varchar(8)), ") + kNome +
        QStringLiteral(
            " from DESPES P join TABUNIDADE T on T.CODLO = P.CODLO_ANT "
            "left join DESDIS D on D.FICHA = P.FICHA left join TABEMPRESA E on E.EMPRESA = D.EMPRESA "
            "where P.CODLO_ANT is not null and P.CODLO_ANT <> ''") +
        b.condicao + QStringLiteral(" union select cast(P.CODLO_ANT as varchar(8)), ") + kNome +
        QStringLiteral(" from CALCULA_APAGAR(:DATA) Z join DESDIS D on D.FICHA = Z.FICHA "
                       "join DESPES P on P.PKEMP = Z.PKEMP left join TABUNIDADE T on T.CODLO = P.CODLO_ANT "
                       "left join TABEMPRESA E on E.EMPRESA = D.EMPRESA "
                       "where D.BALCO like '3211%' and P.VADEM > 0 and P.CODLO_ANT is not null and "
                       "P.CODLO_ANT <> ''") +
        c.condicao + QStringLiteral(" union select cast(E.CODLO_TCE as varchar(8)), ") + kNome +
        QStringLiteral(" from TABEMPRESA E left join TABUNIDADE T on T.CODLO = E.CODLO_TCE "
                       "left join BRISO_GESTOR G on G.UNIDADE = E.CODLO_TCE "
                       "left join BRISO_AGENTEPOLITICO AG on AG.CODIGO = G.CODIGO_AG "
                       "where E.CODLO_TCE is not null and E.CODLO_TCE <> '' order by 1");

    // The old list is closed before its statement is replaced, so that the Open below reads the
    // new one.
    cdsUnidade.Close();
    sqlUnidade.setSQL(sql);
    // The procedure takes the date as the day.month.year text the suite's procedures expect.
    sqlUnidade.ParamByName(u"DATA")->setAsString(QStringLiteral("01.01.") + ano);
    // Binding follows setSQL because these names exist only in the new text. A filter without text
    // has an empty list and binds nothing.
    for (const Filtro *f : {&a, &b, &c})
        for (const auto &[nome, valor] : f->parametros)
            sqlUnidade.ParamByName(nome)->setAsString(valor);
    cdsUnidade.Open();
    // With the focus on the grid, Enter in the search box runs the search and a second Enter
    // confirms the current row.
    DBGrid1->setFocus();
}
