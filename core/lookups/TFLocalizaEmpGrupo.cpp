/*
 * Lists the entity groups in a grid and leaves the chosen one as the current row of cdsLocGrupo.
 * The rows come from sqlLocGrupo through dspLocGrupo when the form is shown, and grupo() and
 * descricao() read them after it closes, whatever the modal result, so the caller must check that
 * first.
 */
#include "core/lookups/TFLocalizaEmpGrupo.h"

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget *parent)
    : FormularioPesquisa(parent, QStringLiteral("Entidades Contábeis Grupo"),
                         QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS")),
      sqlLocGrupo(QStringLiteral("sqlLocGrupo"), &conexao()) {
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    sqlLocGrupo.setSQL(QStringLiteral("select GRUPO, DESCRICAO from TABEMPGRUPO order by GRUPO"));
    cdsLocGrupo.setProvider(&dspLocGrupo);

    // No modal result here: btnNovoClick must reopen the list before the form closes.
    btnNovo = criaBotao(QStringLiteral("&Novo"), QStringLiteral("btnNovo"));
    btnConfirmar = criaBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"), mrOk);
    btnCancelar = criaBotao(QStringLiteral("Cancela&r"), QStringLiteral("btnCancelar"), mrCancel);
    setCancelButton(btnCancelar);
    DBGrid1 = criaGrade(cdsLocGrupo, QStringLiteral("DBGrid1"), btnConfirmar);
    DBGrid1->setColumns({{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 80},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400}});
    connect(btnNovo, &QPushButton::clicked, this, &TFLocalizaEmpGrupo::btnNovoClick);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo() {
    cdsLocGrupo.Close();
}

void TFLocalizaEmpGrupo::onShow() {
    // A list that is already open keeps its rows and its current position.
    if (!cdsLocGrupo.Active())
        cdsLocGrupo.Open();
    DBGrid1->setFocus();
}

void TFLocalizaEmpGrupo::btnNovoClick() {
    cdsLocGrupo.Close();
    cdsLocGrupo.Open();
    setModalResult(mrOk);
}
