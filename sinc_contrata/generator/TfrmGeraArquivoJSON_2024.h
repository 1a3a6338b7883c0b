#pragma once

#include "sinc/generator/ScreenControl.h"
#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"

#include <QList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TEvDateEdit;

// The SINC-Contrata generator window of 2024 on, an MDI child of the main window: the period, the
// folder, the entity group, the seventeen file boxes, the status list and the error grid. It owns its
// data module and only forwards the user's actions to it.
class TfrmGeraArquivoJSON_2024 : public QWidget, private TelaContrata {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoJSON_2024(QWidget *parent = nullptr,
                                      TDM_GeraArquivoJSON_2024::Servicos servicos = {});
    ~TfrmGeraArquivoJSON_2024() override;

    TDM_GeraArquivoJSON_2024 &dm() { return *_DM_GeraArquivoJSON; }

    QLabel *pTitulo = nullptr;
    TEvDateEdit *edDataIni = nullptr;
    TEvDateEdit *edDataFim = nullptr;
    QTabWidget *PgGerar = nullptr;
    QLineEdit *edCaminho = nullptr;
    QPushButton *btnAbrir = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QPushButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QPushButton *btnselecionaarq = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *BtnMarcar = nullptr;
    QPushButton *BtnDesmarcar = nullptr;
    QPushButton *BtnFecharSelecao = nullptr;
    QList<QCheckBox *> caixas; // Ch0 to ch16 (Ch6 before 2024)
    QPushButton *btnGeraArq = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *BitParar = nullptr;
    QPushButton *BtnSair = nullptr;
    QTreeWidget *lstStatus = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QSplitter *RzSplitter1 = nullptr;
    QTableView *DBGridLog = nullptr;

protected:
    TfrmGeraArquivoJSON_2024(QWidget *parent, std::unique_ptr<TDM_GeraArquivoJSON_2024> dm);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // TelaContrata
    QString caminho() const override;
    QString grupo() const override;
    QDate dataIni() const override;
    QDate dataFim() const override;
    void setDataIni(QDate data) override;
    void setDataFim(QDate data) override;
    void setCaminho(const QString &caminho) override;
    bool marcado(int box) const override;
    void marca(int box, bool marcado) override;
    void foco(const QString &controle) override;
    void mostraSelecao(bool selecionar) override;
    void emExecucao(bool executando) override;
    void processaMensagens() override;
    void painelErros(int percentualSuperior) override;
    int percentualSuperior() const;
    void mostraErros();

    void montaTela();
    void procuraEntidade();
    void abrePasta();

    std::unique_ptr<TDM_GeraArquivoJSON_2024> _DM_GeraArquivoJSON;
    std::unique_ptr<vesko::sinc::ScreenStatusList> m_lista;
    std::unique_ptr<vesko::sinc::ScreenProgressBar> m_parte, m_todos;
    std::unique_ptr<vesko::sinc::ScreenControl> m_status;
    std::unique_ptr<vesko::sinc::ScreenWindow> m_janela;
    QStandardItemModel *m_modeloErros = nullptr;
    bool m_mostrado = false;
    bool m_executando = false; // the run is marked for the main window (ExecucaoEmAndamento)
};

// The generator window of the years before 2024: the same window with the seven files of those years.
class TfrmGeraArquivoJSON_2022 : public TfrmGeraArquivoJSON_2024 {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoJSON_2022(QWidget *parent = nullptr, TDM_GeraArquivoJSON_2024::Servicos servicos = {});
};
