#pragma once

#include "platform/ui/TForm.h"
#include "shell/main/RegrasPrincipal.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace vesko::data {
class TFDQuery;
}
namespace vesko::ui {
class GroupBar;
}

// The program's main form: an MDI frame with the banner (year, chosen entity), the navigation bar and
// the status panels. Its creation enforces the hand-off from the suite's main module and refuses an
// accounting-events table that is too old; its showing refuses an auxiliary tool or a database
// structure that is too old. Each failing check shows its own message; none stops the others.
//
// The buttons open the target forms through the registry of forms (core/FormRegistry.h): the
// generators and the report hub as maximised child windows (each replaces the current child), the
// others modally. A target that no subsystem has registered says it is not available yet.
class TFrmPrincipalMA : public TForm {
    Q_OBJECT

public:
    // `argumentos` are the command line (program name first), as the suite's main module passed them.
    explicit TFrmPrincipalMA(const QStringList &argumentos, QWidget *parent = nullptr);
    ~TFrmPrincipalMA() override;

    // The creation handler: hand-off, installation record, events version, caption, banner, buttons.
    void FormCreate();
    // The show handler's checks run from onShow(); public for tests.
    void FormShow();

    // --- public fields ----------------------------------------------------------------------------
    QString ANO; // QUVA.INI's year, read at showing
    int COD_EMP = 0;

    // --- public operations ------------------------------------------------------------------------
    // Offers the report's PDF for publication on the transparency portal (see core/SalvaWeb.h).
    void SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO,
                   const QString &PERIODO, const QString &ARQUIVO);
    // The fixed file version of a Windows executable as joined digits ("800387"); "0" without one.
    QString GetFileVersion(const QString &FileName) const;

    // --- navigation -------------------------------------------------------------------------------
    // Runs the button's action (the same as clicking it).
    void executa(const RegrasPrincipal::Botao &botao);
    // The report hub on a page (1 to 5).
    void AbreAnexos(int pagina);
    // The entity chooser; the banner then shows the two globals.
    void EscolheEntidade();
    // The banner's entity labels from CodEmpresa and NomeEmpresa.
    void MostraEntidade();
    // "Definir a Unidade do Tesouro": the budget-unit look-up "TFrmPesquisaEmpresa" opens through the
    // registry of forms and answers CODLO and CODAUDESP of its row, modal result 1 on OK.
    void DefineUnidadeTesouro();
    // The registrations popup as it would open (its first item's visibility set by ANO).
    QMenu *popupRelacionamentos();
    QMenu *popupMetaArrecadada() const { return m_popupMeta; }
    void preparaPopupRelacionamentos();

    // What the edit-mode routines call when a form inside the window changes mode: with `habilitada`
    // (a record being edited) the menu items, the navigation buttons and the report hub's bar are
    // switched off, so that no other task opens over the record; back in browse mode they return.
    // A button the installation's year disables stays disabled.
    void DefineEdicao(bool habilitada);

    // --- controls ---------------------------------------------------------------------------------
    QMdiArea *mdiArea() const { return m_mdi; }
    vesko::ui::GroupBar *groupBar() const { return m_bar; }
    QToolButton *botao(const QString &objectName) const { return m_botoes.value(objectName); }
    QLabel *LblExercicio = nullptr;
    QLabel *LblCodEnt = nullptr;
    QLabel *LblNomeEnt = nullptr;
    QLabel *lbl800x600 = nullptr;
    QLabel *lbl1024x768 = nullptr;
    QPushButton *btnImportarXLS = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QList<QLabel *> painelStatus;

    // Whether a check asked for the window to close (the close itself is queued).
    bool fechamentoSolicitado() const { return m_fecharSolicitado; }

    // While a generation runs (core/modules/ExecucaoEmAndamento.h) the navigation, the menus and the
    // window's own closing are refused, and the banner says why: nothing here may hold the run with
    // a modal box or leave it running without its window.
    void DefineExecucao(bool emAndamento);
    QLabel *lblExecucao = nullptr;

    // Ends the window's modal life (closing it ends the program); refused while a run needs it.
    void done(int resultado) override;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    void montaNavegacao();
    void aplicaBotoesPorExercicio();
    void verificaVersaoEventos();
    void verificaAuxiliar();
    void verificaScripts();
    void solicitaFechamento();
    int anoIni() const;
    // Replaces the active child with a new form of the class; nothing when the class is no child form
    // (the user is told) or when the current child refuses to close (a generator during its run).
    QMdiSubWindow *abreFilho(const QString &classe, const QVariantMap &campos, bool mesmoOculto);

    QStringList m_argumentos;
    std::unique_ptr<vesko::data::TFDQuery> Qr;
    QString m_clnt1;
    QMdiArea *m_mdi = nullptr;
    vesko::ui::GroupBar *m_bar = nullptr;
    QHash<QString, QToolButton *> m_botoes;
    QMenu *m_popupRelacionamentos = nullptr;
    QMenu *m_popupMeta = nullptr;
    bool m_fecharSolicitado = false;
};

// The one main window, or nullptr.
extern TFrmPrincipalMA *FrmPrincipalMA;
