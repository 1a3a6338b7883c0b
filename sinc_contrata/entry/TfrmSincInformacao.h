#pragma once

#include "platform/ui/TForm.h"
#include "sinc_contrata/entry/SincInformacao.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vesko::ui {
class DataSetGrid;
}

// The SINC-Contrata data-entry window "SINC - CONTRATA": the procedures grid, the procedure tab bound
// to the current procedure, and the tabs of its public bodies, bidders and sanctions. One class for
// both windows; the one before 2024 (TfrmSincInformacao) lacks the PNCP number, the confidential flag
// and the bidders' ranking and winner. The logic lives in SincInformacao; this class only binds the
// boxes and forwards the user's actions.
class TfrmSincInformacao : public TForm {
    Q_OBJECT

public:
    explicit TfrmSincInformacao(QWidget *parent = nullptr) : TfrmSincInformacao(false, parent) {}
    ~TfrmSincInformacao() override;

    SincInformacao &logica() { return *m_logica; }

    QLabel *pTitulo = nullptr;
    QPushButton *btnInserir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QTabWidget *pgControl = nullptr;
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
    vesko::ui::DataSetGrid *DBGridOrgaos = nullptr;
    vesko::ui::DataSetGrid *DBGridLicitantes = nullptr;
    vesko::ui::DataSetGrid *DBGridSancoes = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnEntidade = nullptr;
    QLineEdit *edOrgao = nullptr, *edLicitante = nullptr, *edOrdem = nullptr, *edSancionado = nullptr;
    QLineEdit *edContrato = nullptr, *edLeiSancao = nullptr, *edAnoLeiSancao = nullptr;
    QLineEdit *edNotificacao = nullptr, *edInicio = nullptr, *edTermino = nullptr;
    QComboBox *cbPerfil = nullptr, *cbTipoSancao = nullptr, *cbEsfera = nullptr;
    QCheckBox *chVencedor = nullptr;
    QPushButton *btnOrgao = nullptr, *btnLicitante = nullptr, *btnSancionado = nullptr;
    QPushButton *btnAddO = nullptr, *btnRemO = nullptr, *btnAddL = nullptr, *btnRemL = nullptr;
    QPushButton *btnAddS = nullptr, *btnRemS = nullptr;

    // The procedure tab's box of a column (object name "ed" / "cb" / "ch" + the column).
    QWidget *caixa(const QString &coluna) const;

protected:
    TfrmSincInformacao(bool de2024, QWidget *parent);
    void onShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Ligacao {
        QWidget *widget;
        QString coluna;
        QList<ItemLista> lista; // combo boxes
    };

    void montaTela();
    QWidget *montaProcedimento();
    QWidget *montaOrgaos();
    QWidget *montaLicitantes();
    QWidget *montaSancoes();
    void liga(QWidget *w, const QString &coluna, const QList<ItemLista> &lista = {});
    void mostraRegistro();
    bool gravaCaixa(const Ligacao &l);
    void mostraEntradas();
    void leEntradas();
    void aplicaModo();
    void focaCaixa(const QString &nome);
    void semGrades(const std::function<void()> &acao);
    bool sair(QObject *w);
    void entrar(QObject *w);

    std::unique_ptr<SincInformacao> m_logica;
    QList<Ligacao> m_ligacoes;
    QWidget *m_abaProcedimento = nullptr;
    int m_ouvinte = -1;
    bool m_atualizando = false;
    // The box whose text the record refused: it keeps that text for the user to correct, whatever
    // the record shows meanwhile.
    QWidget *m_recusada = nullptr;
};

class TfrmSincInformacao2024 : public TfrmSincInformacao {
    Q_OBJECT

public:
    explicit TfrmSincInformacao2024(QWidget *parent = nullptr) : TfrmSincInformacao(true, parent) {}
};
