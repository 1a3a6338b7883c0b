/*
 * Lists every record of TABEMPRESA in a grid and leaves the data set on the row the user stops at,
 * which is the form's result.
 */
#include "core/lookups/TFrmPsqEntidade.h"

TFrmPsqEntidade::TFrmPsqEntidade(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Selecione a Entidade"),
                         QStringLiteral("   Selecione a Entidade")),
      sqlEntidade(QStringLiteral("sqlEntidade"), &conexao()) {
    setObjectName(QStringLiteral("FrmPsqEntidade"));
    // The close box ends the form too; the caller takes the current row all the same.
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    sqlEntidade.setSQL(QStringLiteral("select * from TABEMPRESA"));
    cdsEntidade.setProvider(&dspEntidade);
    btnOK = criaBotao(QStringLiteral("OK"), QStringLiteral("btnOK"), mrOk);
    DBGrid1 = criaGrade(cdsEntidade, QStringLiteral("DBGrid1"), btnOK);
    DBGrid1->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Código"), 70},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 420}});
}

void TFrmPsqEntidade::onShow() {
    // Closing first makes each showing read the table again, so entities added since the last time
    // appear; an open data set would keep its old rows.
    cdsEntidade.Close();
    cdsEntidade.Open();
    DBGrid1->setFocus();
}
