#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/ui/TForm.h"
#include "record_files/forms/GeraArquivosEntrada.h"

#include <QDate>

#include <memory>

class IGeracao;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace vesko::data {
class TFDConnection;
}
namespace vesko::ui {
class DataSetGrid;
class ProgressBar;
} // namespace vesko::ui

// The screen of the 2018-2020 record files: period, entity, group or all entities, the output
// file, the validation log of the last run and its summary report. The generator of the fiscal year
// comes from the factory at creation and lives as long as the form.
//
// A run holds the screen: inputs and both bottom buttons are off, Esc and closing are refused, until
// it ends, also by an error.
class TFrmGeraArquivos : public TForm {
    Q_OBJECT

public:
    // `exercicio` is the installation's fiscal year (TDM.EXERCICIO).
    TFrmGeraArquivos(vesko::data::TFDConnection &conexao, int exercicio, QWidget *parent = nullptr);
    ~TFrmGeraArquivos() override;

    // Handlers, public so that the main window (RGEntidadeClick after creation) and tests reach them.
    // What showing the form does, once: the remembered output file and entity of VESKOQUVA.INI. The
    // main window's factory runs it at creation, as the form opens visible.
    void FormShow();
    void RGEntidadeClick();
    void CbMesDeChange();
    void CbMesAteChange();
    void REntidadeClick();
    void btnEntidade1Click();
    void edEntidadeExit();
    void edGrupoExit();
    void btnGrupoClick();
    void BtnAbrir1Click();
    void BtnGeraArqEntidadeClick();
    void BtnParametrosClick();

    IGeracao *gerador() const { return _DMGeraArquivos.get(); }
    bool emExecucao() const { return m_emExecucao; }
    // A form is open and running: the main window's navigation must leave it.
    static bool AlgumaExecucao();

    QDate dtIni;
    QDate DtFim;
    QString CODENTSAE;

protected:
    void onShow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    bool ValidaEntrada();
    void HabilitaControles(bool habilita);
    void mostraDetalhe();
    void procuraEntidade(const QString &codigo);
    void imprimeResumo();
    int ano() const;

    vesko::data::TFDConnection *m_conexao;
    int m_exercicio;
    vesko::data::TFDQuery Qr;
    std::unique_ptr<IGeracao> _DMGeraArquivos;
    bool m_emExecucao = false;
    bool m_mostrado = false;

    QGroupBox *RGEntidade = nullptr;
    QButtonGroup *m_periodo = nullptr;
    QGroupBox *RGMes = nullptr;
    QComboBox *CbMesDe = nullptr;
    QComboBox *CbMesAte = nullptr;
    QGroupBox *REntidade = nullptr;
    QButtonGroup *m_modo = nullptr;
    QGroupBox *gbEntidade = nullptr;
    QLineEdit *edEntidade = nullptr;
    QPushButton *btnEntidade1 = nullptr;
    QLabel *lblEntidade = nullptr;
    QGroupBox *gbGrupo = nullptr;
    QLineEdit *edGrupo = nullptr;
    QPushButton *btnGrupo = nullptr;
    QLabel *lblGrupo = nullptr;
    QLineEdit *EdCaminho1 = nullptr;
    QPushButton *BtnAbrir1 = nullptr;
    QPushButton *BtnParametros = nullptr;
    vesko::ui::ProgressBar *Progresso = nullptr;
    vesko::ui::DataSetGrid *GridLog = nullptr;
    QPlainTextEdit *dbMemoDetalhe = nullptr;
    QPushButton *BtnGeraArqEntidade = nullptr;
    QPushButton *btnFechar = nullptr;
};
