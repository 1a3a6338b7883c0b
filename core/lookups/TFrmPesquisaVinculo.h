#pragma once

#include "core/lookups/FormularioPesquisa.h"

#include <QCheckBox>
#include <QTreeWidget>

// Lookup of the vínculos as a tree: one node per group, its codes under it. The list holds the codes
// whose name matches the typed words, or, without words, the codes that an allocation, a revenue or
// a bank account uses (check box ticked, the default) or all codes. Choosing a code positions
// cdsVinculo on it; a group node passes the choice on to its first code. After OK the caller reads
// vingrupo(), vincodigo(), vinGRUPONOME() and vinCODIGONOME().
class TFrmPesquisaVinculo : public FormularioPesquisa {
    Q_OBJECT

public:
    explicit TFrmPesquisaVinculo(QWidget *parent = nullptr);

    QString vingrupo() const { return valorAtual(cdsVinculo, QStringLiteral("VINGRUPO")); }
    QString vincodigo() const { return valorAtual(cdsVinculo, QStringLiteral("VINCODIGO")); }
    QString vinGRUPONOME() const { return valorAtual(cdsVinculo, QStringLiteral("VINGRUPONOME")); }
    QString vinCODIGONOME() const { return valorAtual(cdsVinculo, QStringLiteral("VINCODIGONOME")); }

    vesko::data::TFDQuery sqlVinculo;
    vesko::data::TDataSetProvider dspVinculo{QStringLiteral("dspVinculo"), &sqlVinculo};
    vesko::data::TClientDataSet cdsVinculo{QStringLiteral("cdsVinculo")};

    QLineEdit *edPesquisa = nullptr;
    QPushButton *btnProcurar = nullptr;
    QCheckBox *chkSomenteUsados = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Reads the list again and rebuilds the tree.
    void Carrega();
    // The item of a group or of a code; null when absent.
    QTreeWidgetItem *itemDoGrupo(const QString &grupo) const;
    QTreeWidgetItem *itemDoCodigo(const QString &grupo, const QString &codigo) const;

protected:
    void onShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selecaoMudou();
};
