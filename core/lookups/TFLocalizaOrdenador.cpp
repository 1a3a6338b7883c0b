/*
 * Lists the expense authorisers by name and leaves the chosen one as the current row of cdsLocOrd.
 * CPF() and NOME() do not look at the modal result, so after a cancel they still answer the row
 * the cursor was on.
 */
#include "core/lookups/TFLocalizaOrdenador.h"

TFLocalizaOrdenador::TFLocalizaOrdenador(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("SINC"),
                         QStringLiteral("   PESQUISA ORDENADORES DE DESPESA")),
      sqlLocOrd(QStringLiteral("sqlLocOrd"), &conexao()) {
    setObjectName(QStringLiteral("FLocalizaOrdenador"));
    sqlLocOrd.setSQL(QStringLiteral("select cpf, nome from vesko_ordenador order by nome"));
    cdsLocOrd.setProvider(&dspLocOrd);
    btnConfirmar = criaBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), mrOk);
    btnCancelar = criaBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), mrCancel);
    setCancelButton(btnCancelar);
    DBGrid1 = criaGrade(cdsLocOrd, QStringLiteral("DBGrid1"), btnConfirmar);
    DBGrid1->setColumns({{QStringLiteral("CPF"), QStringLiteral("CPF"), 120},
                         {QStringLiteral("NOME"), QStringLiteral("NOME"), 380}});
}

TFLocalizaOrdenador::~TFLocalizaOrdenador() {
    cdsLocOrd.Close();
}

void TFLocalizaOrdenador::onShow() {
    // Closing first makes each showing read the table again, so a row chosen earlier is not kept.
    cdsLocOrd.Close();
    cdsLocOrd.Open();
    DBGrid1->setFocus();
}
