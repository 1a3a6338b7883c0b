#pragma once

#include "platform/ui/TForm.h"
#include "shell/main/RegrasAnexos.h"

#include <QDate>
#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace vesko::data {
class TFDQuery;
}
namespace vesko::ui {
class ProgressBar;
}

// The report hub: one page per instruction (IN 09/2005 monthly, annual and demonstratives; IN 46/2017;
// IN 52/2017), the period, the entity, the vínculo and source-of-funds filters and the output folder.
// The main window opens it as a maximised child window with its Tag set to the page (see
// RegrasAnexos::Pagina); "Dados / Imprimir" (or a click on a demonstrative) opens the chosen item's
// target through the registry of forms with the fields of RegrasAnexos' tables.
//
// The report units read dtIni, DtFim, ving, vinc and the month combo's text of the newest hub
// (FrmAnexos) directly.
class TFrmAnexos : public TForm {
    Q_OBJECT

public:
    explicit TFrmAnexos(QWidget *parent = nullptr);
    ~TFrmAnexos() override;

    // --- public fields ----------------------------------------------------------------------------
    QDate dtIni;
    QDate DtFim;
    QString ving;
    QString vinc;
    QComboBox *cboMes = nullptr;
    QWidget *Barra = nullptr;

    // --- handlers (public for tests) --------------------------------------------------------------
    // Each filter edit takes at most its column's characters (read from the database).
    void limitaAsColunas();
    void FormShow();
    void cboMesChange();
    void lstMensaisClick();
    void lstAnuaisClick() {}
    void List46Click();
    void List52Click();
    void lst092005Click(int indice);
    // The calendar page stays hidden; a choice in its list opens the annex through the registry.
    void lstCalenClick(int indice);
    void btnImprimirClick();
    // The dispatcher: the page name ("tbMensais", "tbAnuais", "ts46", "ts52", any case) and the index.
    void ImprimeItem(const QString &pagina, int indice);
    bool PreparaArquivoCSV(const QString &codigo, bool mostraEspera);
    bool ValidaPasta();
    void btnAbrirClick();
    void btnEntidadeClick();
    // The look-ups open through the registry of forms by their names: "TFrmPesquisaVinculo" answers
    // vingrupo, vincodigo, vinGRUPONOME and vinCODIGONOME of its row; "TFrmPesquisaFon" gets the
    // fields SQL, TABELA and CAMPO and answers the row's code column (FONINDUSO, FONGRUPO, FONCODIGO
    // or FONRO); both with modal result 1 on OK. "TfrmOpenDiretorio" answers DiretorioSelecionado.
    void btnconsultaPreClick();
    void editvincpreExit();
    void editvinccodExit();
    void btnFonteClick(int fonte);
    void EdFonteExit(int fonte);
    void btnImprimirTodosMensaisClick();
    void btnImprimirTodosAnuaisClick();

    // Edit mode of a form inside the main window (`habilitada`) switches the bar off; browse mode on.
    void DefineEdicao(bool habilitada);

    // The state the dispatch tables take their fields from.
    RegrasAnexos::Filtros filtros() const;

    // --- controls ---------------------------------------------------------------------------------
    QTabWidget *PgPrinc = nullptr;
    QWidget *Ts09 = nullptr;
    QWidget *Ts46 = nullptr;
    QWidget *Ts52 = nullptr;
    QTabWidget *PG = nullptr;
    QWidget *tbMensais = nullptr;
    QWidget *tbAnuais = nullptr;
    QWidget *tbDemonstrativos = nullptr;
    QWidget *tbCalendarios = nullptr;
    QTreeWidget *lstMensais = nullptr;
    QTreeWidget *lstAnuais = nullptr;
    QTreeWidget *lst092005 = nullptr;
    QTreeWidget *lstCalen = nullptr;
    QTreeWidget *List46 = nullptr;
    QTreeWidget *List52 = nullptr;
    QLineEdit *editvincpre = nullptr;
    QLineEdit *editvinccod = nullptr;
    QLabel *LGRUPO = nullptr;
    QLabel *LCODIGO = nullptr;
    QPushButton *btnconsultaPre = nullptr;
    QGroupBox *PnCaminho = nullptr;
    QLineEdit *edCaminho = nullptr;
    QPushButton *btnAbrir = nullptr;
    QGroupBox *grpMes = nullptr;
    QGroupBox *GrpFonteRecurso = nullptr;
    QList<QLineEdit *> edFontes; // EdFonIndUso, EdFonGrupo, EdFonCodigo, EdFonRo
    QList<QLabel *> lblFontes;   // their description labels
    QPushButton *btnEntidade = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnImprimirTodosMensais = nullptr;
    QPushButton *btnImprimirTodosAnuais = nullptr;
    vesko::ui::ProgressBar *ProgressBar1 = nullptr;

protected:
    void onShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    QTreeWidget *lista(const QString &nome, RegrasAnexos::Pagina pagina,
                       const QList<RegrasAnexos::Item> &itens, QWidget *pai);
    void mostraSomente(QWidget *aba, QWidget *abaInterna);
    void aplicaPeriodo(const RegrasAnexos::Periodo &periodo);
    void anoInteiroDaInstalacao();
    void executaItem(const RegrasAnexos::Item &item);
    bool mesInformado();
    int indice(QTreeWidget *lista) const;
    QString anoInstalacao() const;

    std::unique_ptr<vesko::data::TFDQuery> Qr;
};

// The newest hub, or nullptr.
extern TFrmAnexos *FrmAnexos;
