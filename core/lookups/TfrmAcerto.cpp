/*
 * Sets the DT_INSERIR date of a unit, programme, action or allocation record to the first day of a
 * chosen month. The four groups of controls are built in one loop and differ only in their
 * Definicao, which supplies captions, table, key and search list. Pesquisar fills a group's code
 * field through a TfrmCosulta, and Executar checks the choices, confirms that the code exists and
 * runs the update. ColocarTodasNaReferencia applies the date to two whole tables instead. These
 * updates share qrSQL, so each step closes it before giving it a new text.
 */
#include "core/lookups/TfrmAcerto.h"

#include "core/lookups/FormularioPesquisa.h"
#include "core/modules/TDM.h"
#include "core/lookups/TfrmCosulta.h"
#include "core/errors/TrataErrosServicos.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// What sets one group apart from the others. The table and column names go into the SQL text as
// they are, so they must remain constants of the program and never come from typed text.
struct Definicao {
    const char *nome; // the group's control names: ed<nome>, cb<nome>, btnExecutar<nome>, btnPesquisa<nome>
    QString legenda;
    QString rotulo;
    QString tabela;
    // Used twice: as the key column in Executar's where clause and as the column Pesquisar reads
    // from the chosen row. The filtro select therefore has to return it.
    QString chave;
    QString filtro; // the search list
    // The opening of the search condition, with its connecting word. It is "where" for lists
    // without a condition and "and" for Ficha, whose list already has one.
    QString campo;
    QString semCodigo;
    QString naoEncontrado;
};

// The group's value is the index into the array, so the entries must stay in the order of the
// enum. The array is built once, and callers may keep the reference.
const Definicao &definicao(TfrmAcerto::Grupo g) {
    static const Definicao defs[4] = {
        {"Unidade",
         QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento) - [TABUNIDADE]"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO"),
         QStringLiteral("select distinct T.CODLO, T.NOME, T.DT_INSERIR from TABUNIDADE T "
                        "left join DESORC D on D.CODLO = T.CODLO"),
         QStringLiteral(" where upper(T.CODLO)"), QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral("Unidade Não Encontrada, Verifique a Existencia dessa Unidade")},
        {"Programa", QStringLiteral(" Acerto de Cadastro de Programas (Orçamento)  - [TABPROGRAMA]"),
         QStringLiteral("Informe o Programa:"), QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA"),
         QStringLiteral("select distinct P.PROGRAMA, P.NOME, A.OBJETIVOS, P.DT_INSERIR from TABPROGRAMA P "
                        "left join PPATABPROGRAMAS A on A.PROGRAMA = P.PROGRAMA"),
         QStringLiteral(" where upper(P.PROGRAMA)"),
         QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta")},
        {"Acao", QStringLiteral(" Acerto de Cadastro de Ação (Orçamento) - [TABPROJATIV]"),
         QStringLiteral("Informe a Ação:"), QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV"),
         QStringLiteral("select distinct PROJATIV, NOME, DT_INSERIR from TABPROJATIV"),
         QStringLiteral(" where upper(PROJATIV)"), QStringLiteral("Digite uma Ação Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta")},
        {"Ficha", QStringLiteral(" Acerto de Dotação (Orçamento)"), QStringLiteral("Informe a Ficha:"),
         QStringLiteral("DESDIS"), QStringLiteral("FICHA"),
         QStringLiteral("select distinct FICHA, CATEC, DT_INSERIR from DESDIS where EXTRA = 'N'"),
         QStringLiteral(" and upper(CATEC)"), QStringLiteral("Digite uma Ficha Antes de Executar ..."),
         QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha")},
    };
    return defs[g];
}

void atencao(const QString &texto) {
    vesko::ui::showMessageBox(QStringLiteral("ATENÇÃO"), texto, vesko::ui::Icon::Information);
}

const QString kSemReferencia = QStringLiteral("Selecione um Referência Antes de Executar ...");
const QString kSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");
const QString kErros = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");

} // namespace

TfrmAcerto::TfrmAcerto(QWidget *parent)
    : TForm(parent), qrSQL(QStringLiteral("qrSQL"), &FormularioPesquisa::conexao()) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  Acerta Informações Gerais para Importação"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(titulo);

    for (Grupo g : {Unidade, Programa, Acao, Ficha}) {
        const Definicao &d = definicao(g);
        // This name gives the controls theirs: "Unidade" leads to gbUnidade, edUnidade,
        // btnPesquisaUnidade, cbUnidade and btnExecutarUnidade.
        const QString nome = QString::fromLatin1(d.nome);
        Controles &c = m_grupos[g];
        c.grupo = new QGroupBox(d.legenda, this);
        c.grupo->setObjectName(QStringLiteral("gb") + nome);
        auto *grade = new QGridLayout(c.grupo);
        grade->addWidget(new QLabel(d.rotulo, c.grupo), 0, 0);
        c.codigo = new QLineEdit(c.grupo);
        c.codigo->setObjectName(QStringLiteral("ed") + nome);
        grade->addWidget(c.codigo, 1, 0);
        c.pesquisar = new QPushButton(QStringLiteral("..."), c.grupo);
        c.pesquisar->setObjectName(QStringLiteral("btnPesquisa") + nome);
        grade->addWidget(c.pesquisar, 1, 1);
        grade->addWidget(
            new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SINC"), c.grupo), 0, 2);
        c.referencia = new QComboBox(c.grupo);
        c.referencia->setObjectName(QStringLiteral("cb") + nome);
        grade->addWidget(c.referencia, 1, 2);
        c.executar = new QPushButton(QStringLiteral("Executar"), c.grupo);
        c.executar->setObjectName(QStringLiteral("btnExecutar") + nome);
        grade->addWidget(c.executar, 1, 3);
        // With auto-default off, Enter in a code field does not press one of these buttons and
        // start an update or a search.
        for (QPushButton *b : {c.pesquisar, c.executar})
            b->setAutoDefault(false);
        // The group is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(c.executar, &QPushButton::clicked, this, [this, g] { Executar(g); });
        connect(c.pesquisar, &QPushButton::clicked, this, [this, g] { Pesquisar(g); });
        layout->addWidget(c.grupo);
        if (g == Programa) {
            btnColocarTodas =
                new QPushButton(QStringLiteral("Colocar todas as Zadiva na Referência"), c.grupo);
            btnColocarTodas->setObjectName(QStringLiteral("btnColocarTodas"));
            btnColocarTodas->setAutoDefault(false);
            btnColocarTodas->hide();
            grade->addWidget(btnColocarTodas, 2, 0, 1, 4);
            connect(btnColocarTodas, &QPushButton::clicked, this, &TfrmAcerto::ColocarTodasNaReferencia);
        }
    }
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    setCancelButton(btnVoltar);
    layout->addWidget(btnVoltar, 0, Qt::AlignRight);
}

void TfrmAcerto::onShow() {
    // Without the data module or its client record the year is empty. The items then read "01." to
    // "12.", which referencia cannot turn into a date, so both update methods stop with the
    // message asking for a reference.
    const QString ano = DM && DM->CADCLI ? DM->CADCLI->Exercicio() : QString();
    for (Controles &c : m_grupos) {
        c.referencia->clear();
        for (int mes = 1; mes <= 12; ++mes)
            c.referencia->addItem(QStringLiteral("%1.%2").arg(mes, 2, 10, QChar(u'0')).arg(ano));
        // Adding the first item makes it current, so the choice is cleared after filling. The user
        // must pick a month on purpose each time the form is shown.
        c.referencia->setCurrentIndex(-1);
    }
}

// Puts day 01 before the chosen month: "03.2024" becomes "01.03.2024", read as 1 March 2024. With
// nothing chosen only "01." is left, which gives an invalid date; callers use that as the sign of
// a missing choice.
QDate TfrmAcerto::referencia(const QComboBox *combo) {
    const QString texto = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    return QDate::fromString(QStringLiteral("01.") + texto, QStringLiteral("dd.MM.yyyy"));
}

void TfrmAcerto::Executar(Grupo g) {
    const Definicao &d = definicao(g);
    const Controles &c = m_grupos[g];
    const QDate data = referencia(c.referencia);
    // The reference and the code are both checked before the database is touched, and the focus
    // goes to the field that needs filling.
    if (!data.isValid()) {
        vesko::ui::showPlainMessage(kSemReferencia);
        c.referencia->setFocus();
        return;
    }
    const QString codigo = c.codigo->text().trimmed();
    if (codigo.isEmpty()) {
        vesko::ui::showPlainMessage(d.semCodigo);
        c.codigo->setFocus();
        return;
    }
    try {
        // Table and key come from the fixed list above; the code and the date are bound.
        qrSQL.Close();
        // An update that matches no row raises no error, so the count comes first; without it a
        // mistyped code would end in the success message.
        qrSQL.setSQL(QStringLiteral("select count(*) from %1 where %2 = :CODIGO").arg(d.tabela, d.chave));
        qrSQL.ParamByName(u"CODIGO")->setAsString(codigo);
        qrSQL.Open();
        const bool existe = qrSQL.Fields(0)->AsInteger() > 0;
        qrSQL.Close();
        if (!existe) {
            atencao(d.naoEncontrado);
            return;
        }
        qrSQL.setSQL(
            QStringLiteral("update %1 set DT_INSERIR = :DATA where %2 = :CODIGO").arg(d.tabela, d.chave));
        qrSQL.ParamByName(u"DATA")->setAsDate(data);
        qrSQL.ParamByName(u"CODIGO")->setAsString(codigo);
        qrSQL.ExecSQL();
        atencao(kSucesso);
    } catch (const vesko::Error &) {
        atencao(kErros); // the database's reason is not shown here, as the form always did
    }
}

void TfrmAcerto::Pesquisar(Grupo g) {
    const Definicao &d = definicao(g);
    const Controles &c = m_grupos[g];
    // Both texts must be set before the form is shown, as it builds its search from them. The form
    // lives on the stack, so the chosen value is copied into the code field before the method
    // ends.
    TfrmCosulta consulta(this);
    consulta.filtro = d.filtro;
    consulta.campo = d.campo;
    // For Ficha the search goes by CATEC, and the title says so, but the value brought back is
    // still FICHA, the group's key.
    if (g == Ficha)
        consulta.setWindowTitle(QStringLiteral("Consulta - CATEC"));
    // Leaving the search without OK keeps the code that was already typed.
    if (MostraModalComFundo(&consulta) == mrOk)
        c.codigo->setText(consulta.valor(d.chave));
    c.codigo->setFocus();
}

void TfrmAcerto::ColocarTodasNaReferencia() {
    // The button sits in the Programa group and takes its date from that group's combo box; the
    // code field plays no part.
    const QDate data = referencia(m_grupos[Programa].referencia);
    if (!data.isValid()) {
        vesko::ui::showPlainMessage(kSemReferencia);
        return;
    }
    // There is no where clause: every record of DESCON and CONPLA receives the date. An error in
    // either update leaves the method as an exception, so the success message appears only after
    // both have run.
    for (const char *tabela : {"DESCON", "CONPLA"}) {
        qrSQL.Close();
        qrSQL.setSQL(QStringLiteral("update %1 set DT_INSERIR = :DATA").arg(QLatin1String(tabela)));
        qrSQL.ParamByName(u"DATA")->setAsDate(data);
        qrSQL.ExecSQL();
    }
    atencao(kSucesso);
}
