/*
 * Runs searches whose table, field and column list are chosen at run time. btnPesquisarClick first
 * settles TABELA and CAMPO, taking them from the command text or the open list when the caller
 * left them empty, then checks the names against tabelasPermitidas, and only then builds the
 * select and reopens cdsFon. Because of those defaults, setCommandText has to come before a search
 * that gives no table. onShow starts a search by itself only when the form's tag is 8.
 */
#include "core/lookups/TFrmPesquisaFon.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"

#include <QHBoxLayout>

namespace {

vesko::Error naoPermitido(const QString &oque, const QString &nome) {
    return vesko::Error(QStringLiteral("Pesquisa não permitida: %1 \"%2\".").arg(oque, nome));
}

// The columns of MostraCampos, checked; " * " stays as it is.
QString colunasConferidas(const QString &mostra, const QStringList &permitidas) {
    if (mostra.trimmed() == QLatin1String("*"))
        return QStringLiteral(" * ");
    // Each name is compared in capitals and must belong to the chosen table: for FONRO, "fonro,
    // descricao" becomes "FONRO, DESCRICAO". A doubled or trailing comma leaves an empty part,
    // which is on no list and raises the error.
    QStringList colunas;
    for (const QString &parte : mostra.split(u',')) {
        const QString c = parte.trimmed().toUpper();
        if (!permitidas.contains(c))
            throw naoPermitido(QStringLiteral("coluna"), parte.trimmed());
        colunas << c;
    }
    return colunas.join(QStringLiteral(", "));
}

} // namespace

// Built on the first call and returned by reference, so the iterators that btnPesquisarClick takes
// from separate calls belong to the same hash. New entries must be in capitals, since names are
// upper-cased before they are looked up.
const QHash<QString, QStringList> &TFrmPesquisaFon::tabelasPermitidas() {
    static const QHash<QString, QStringList> tabelas{
        {QStringLiteral("FONINDUSO"), {QStringLiteral("FONINDUSO"), QStringLiteral("DESCRICAO")}},
        {QStringLiteral("FONGRUPO"), {QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPODESC")}},
        {QStringLiteral("FONCODIGO"), {QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC")}},
        {QStringLiteral("FONRO"), {QStringLiteral("FONRO"), QStringLiteral("DESCRICAO")}},
    };
    return tabelas;
}

TFrmPesquisaFon::TFrmPesquisaFon(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Pesquisa..."), QStringLiteral("   PESQUISA...")),
      sqlFon(QStringLiteral("sqlFon"), &conexao()) {
    setObjectName(QStringLiteral("FrmPesquisaFon"));
    cdsFon.setProvider(&dspFon);

    auto *rotulo = new QLabel(
        QStringLiteral("Descrição (Pesquisa avançada digite ponto e virgula antes da palavra\";\")"), this);
    corpo()->addWidget(rotulo);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setToolTip(QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto\n"
                                          "digite  a tecla \";\" (ponto e virgula) antes da palavra a ser "
                                          "pesquisada."));
    btnPesquisar = criaLinhaPesquisa(edPesquisa);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesquisaFon::btnPesquisarClick);

    btnConfirmar = criaBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), mrOk);
    btnCancelar = criaBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), mrCancel);
    setCancelButton(btnCancelar);
    DBGrid1 = criaGrade(cdsFon, QStringLiteral("DBGrid1"), btnConfirmar);
    // A click on a title sorts the rows already loaded, without a new query, and returns to the
    // top row.
    connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this, [this](const QString &campo) {
        cdsFon.setIndexFieldNames(campo);
        cdsFon.First();
    });
}

// Leaves the data set closed; the new text takes effect at the next opening.
void TFrmPesquisaFon::setCommandText(const QString &sql) {
    cdsFon.Close();
    sqlFon.setSQL(sql);
}

void TFrmPesquisaFon::onShow() {
    if (MostraCampos.isEmpty())
        MostraCampos = QStringLiteral(" * ");
    if (tag() == 8)
        btnPesquisarClick();
}

void TFrmPesquisaFon::btnPesquisarClick() {
    if (TABELA.isEmpty()) {
        const QString comando = sqlFon.SQL();
        // The table is what follows FROM and one separator: in "select * from FONRO" the match is
        // at 9, and the text from 14 on is "FONRO". Nothing after the name is cut off, so a
        // command with a where or order by must come with TABELA already set.
        const qsizetype from = comando.indexOf(QLatin1String("FROM"), 0, Qt::CaseInsensitive);
        if (from >= 0)
            TABELA = comando.mid(from + 5);
    }
    // The field names are known only while the list is open. The first one containing NOME or DESC
    // is taken, such as FONGRUPODESC for FONGRUPO.
    if (CAMPO.isEmpty() && cdsFon.Active()) {
        for (int i = 0; i < cdsFon.FieldDefs().Count(); ++i) {
            const QString nome = cdsFon.FieldDefs()[i].name;
            if (nome.toUpper().contains(QLatin1String("NOME")) ||
                nome.toUpper().contains(QLatin1String("DESC"))) {
                CAMPO = nome;
                break;
            }
        }
    }

    const QString tabela = TABELA.trimmed().toUpper();
    const auto permitida = tabelasPermitidas().constFind(tabela);
    if (permitida == tabelasPermitidas().constEnd())
        throw naoPermitido(QStringLiteral("tabela"), TABELA.trimmed());
    const QString campo = CAMPO.trimmed().toUpper();
    // An empty field passes here: the list is then read without an order, but typed text is
    // refused below because there is no column to compare it with.
    if (!campo.isEmpty() && !permitida->contains(campo))
        throw naoPermitido(QStringLiteral("campo"), CAMPO.trimmed());
    const QString colunas =
        colunasConferidas(MostraCampos.isEmpty() ? QStringLiteral(" * ") : MostraCampos, *permitida);

    QString sql = QStringLiteral("select ") + colunas + QStringLiteral(" from ") + tabela;
    const QString texto = edPesquisa->text().trimmed().toUpper();
    LikeFilter filtro;
    if (!texto.isEmpty()) {
        if (campo.isEmpty())
            throw naoPermitido(QStringLiteral("campo"), QString());
        filtro = MontaFiltroLikeParam(campo, texto);
        sql += QStringLiteral(" where ") + filtro.condition;
    }
    if (!campo.isEmpty())
        sql += QStringLiteral(" order by ") + campo;

    // The old list is closed only after the checks above, so a refused name leaves it on screen.
    // The values come after setSQL because their parameters belong to the new text; without typed
    // text there are none to set.
    cdsFon.Close();
    sqlFon.setSQL(sql);
    for (const auto &[nome, valor] : filtro.parameters)
        sqlFon.ParamByName(nome)->setAsString(valor);
    cdsFon.Open();
    DBGrid1->setFocus();
}
