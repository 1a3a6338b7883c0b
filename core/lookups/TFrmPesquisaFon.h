#pragma once

#include "core/lookups/FormularioPesquisa.h"

#include <QHash>

// Lookup of the source-of-funds tables. The caller sets the command text of the list and may set
// TABELA (the table searched), CAMPO (the field searched and ordered by) and MostraCampos (the
// columns a search lists, " * " when empty). These are names put into the statement, so they are
// accepted only from a fixed list of the source-of-funds tables and their columns; anything else
// raises vesko::Error and nothing is read. The typed words are bound values. After OK the caller
// reads the field it needs with valor().
class TFrmPesquisaFon : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFrmPesquisaFon(QWidget *parent = nullptr);

    QString TABELA;
    QString CAMPO;
    QString MostraCampos;

    // The list's command (the caller's text; it names no typed value).
    void setCommandText(const QString &sql);
    QString valor(const QString &campo) const { return valorAtual(cdsFon, campo); }

    // The tables a search may name, each with the columns it may use.
    static const QHash<QString, QStringList> &tabelasPermitidas();

    vesko::data::TFDQuery sqlFon;
    vesko::data::TDataSetProvider dspFon{QStringLiteral("dspFon"), &sqlFon};
    vesko::data::TClientDataSet cdsFon{QStringLiteral("cdsFon")};

    QLineEdit *edPesquisa = nullptr;
    QPushButton *btnPesquisar = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnPesquisarClick();

protected:
    void onShow() override;
};
