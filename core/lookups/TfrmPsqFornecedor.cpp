/*
 * Lists creditors from desfor, either all of them or those whose name contains the typed text,
 * ordered by name. Showing the form loads the full list; the search button closes the dataset,
 * picks one of the two statements and opens it again. Rows pass from sqlFornecedor through
 * dspFornecedor to cdsFornecedor, which feeds the grid and the header's accessors.
 */
#include "core/lookups/TfrmPsqFornecedor.h"

#include "core/modules/funcoes.h"

#include <QHBoxLayout>

namespace {

const QString kTodos = QStringLiteral("select * from desfor order by nome");
// position gives 0 when the text is absent and has no wildcards, so the text needs no escaping as
// it would with LIKE.
const QString kPorNome =
    QStringLiteral("select * from desfor where position(:NOME in upper(nome)) > 0 order by nome");

// Upper case as the box shows it: the ASCII letters only, as the search routines compare.
QString maiusculas(const QString &texto) {
    QString out = texto;
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return out;
}

} // namespace

TfrmPsqFornecedor::TfrmPsqFornecedor(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("SINC"), QStringLiteral("   PESQUISA...")),
      sqlFornecedor(QStringLiteral("sqlFornecedor"), &conexao()) {
    setObjectName(QStringLiteral("frmPsqFornecedor"));
    cdsFornecedor.setProvider(&dspFornecedor);

    auto *rotulo = new QLabel(QStringLiteral("Nome"), this);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    connect(edNome, &QLineEdit::textEdited, edNome, [this](const QString &t) {
        // setText moves the cursor to the end, so its place is kept and restored for typing in
        // mid-text. setText does not emit textEdited, so this handler does not call itself.
        const int pos = edNome->cursorPosition();
        edNome->setText(maiusculas(t));
        edNome->setCursorPosition(pos);
    });
    btnPesquisar = criaLinhaPesquisa(edNome, rotulo);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmPsqFornecedor::btnPesquisarClick);

    btnConfirmar = criaBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), mrOk);
    btnCancelar = criaBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), mrCancel);
    setCancelButton(btnCancelar);
    DBGrid1 = criaGrade(cdsFornecedor, QStringLiteral("DBGrid1"), btnConfirmar);
    DBGrid1->setColumns({{QStringLiteral("CODIF"), QStringLiteral("Código"), 80},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 320},
                         {QStringLiteral("INSMF"), QStringLiteral("CPF/CNPJ"), 140}});
    // A title click reorders the rows already loaded, without a new query, and goes to the first
    // one.
    connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this, [this](const QString &campo) {
        cdsFornecedor.setIndexFieldNames(campo);
        cdsFornecedor.First();
    });
}

void TfrmPsqFornecedor::onShow() {
    cdsFornecedor.Close();
    sqlFornecedor.setSQL(kTodos);
    cdsFornecedor.Open();
    edNome->setFocus();
}

void TfrmPsqFornecedor::btnPesquisarClick() {
    cdsFornecedor.Close();
    // A box holding only spaces counts as empty and lists everyone.
    const QString texto = maiusculas(edNome->text().trimmed());
    if (texto.isEmpty()) {
        sqlFornecedor.setSQL(kTodos);
    } else {
        sqlFornecedor.setSQL(kPorNome);
        sqlFornecedor.ParamByName(u"NOME")->setAsString(texto);
    }
    cdsFornecedor.Open();
    DBGrid1->setFocus();
}
