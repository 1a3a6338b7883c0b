#pragma once

#include "platform/data/TFDQuery.h"
#include "sinc/generator/ScreenCommands.h"
#include "sinc/writer/SincErrorList.h"
#include "sinc/writer/SincErrorSink.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc/generator/SincYear.h"
#include "sinc/generator/TTela.h"

#include <QDate>
#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vesko::report {
class Report;
class DataSetPipeline;
}
class IPCASP;

// A group chosen in the entity-group lookup.
struct SincGroupChoice {
    QString grupo;
    QString descricao;
};

// What the generator takes from the rest of the program. Each hook stands in for a service of the
// core (installation record, group lookup, process start) until it is wired to it; an empty hook
// gives the documented "nothing happens".
struct SincServices {
    // The installation record's fiscal year (MEXER).
    std::function<QString()> exercicio;
    // The group lookup shown modally over the dimmed background; nullopt when not confirmed.
    std::function<std::optional<SincGroupChoice>()> localizaGrupo;
    // Starts a program with an argument vector, without waiting; false when it did not start.
    std::function<bool(const QString &program, const QStringList &arguments)> executaPrograma;
    // The date the status rows show.
    std::function<QDate()> hoje;
    // The main connection (the fiscal year's accounting database) on which the generation reads and
    // writes; empty: the main data module's Conexao.
    std::function<vesko::data::TFDConnection *()> conexao;
    // The error report's output; empty: the report engine's screen preview.
    std::function<void(vesko::report::Report &)> visualizaRelatorio;
    // The PCASP engine object every generator data module builds when it is created (PCASP_OBJ);
    // its checks of the installation record stop the creation. Empty: none is built.
    std::function<std::shared_ptr<IPCASP>()> pcasp;
};

// The generator data module of the SINC XML files, one class for every year from 2023, built from
// the year's table (SincYear). It never touches a widget: the window hands it its control references
// (TTela) and it drives them through the screen commands. This part holds the shell: the screen
// routines, the period, the parameter files and the writer shell (SincWriterShell) that the layout
// writers run in.
//
// While a run is in progress (IniciaExecucao) the window disables everything but "Cancelar" and
// refuses to close, and the routines that the window's other controls call refuse to act: the run
// handles window messages between files, and nothing may change the run's inputs under it.
class TDM_GeraArquivoTXT : public ScreenCommands {
public:
    explicit TDM_GeraArquivoTXT(const SincYear &year, SincServices services = {});
    virtual ~TDM_GeraArquivoTXT();
    TDM_GeraArquivoTXT(const TDM_GeraArquivoTXT &) = delete;
    TDM_GeraArquivoTXT &operator=(const TDM_GeraArquivoTXT &) = delete;

    const SincYear &year() const { return m_year; }
    SincServices &services() { return m_services; }
    SincRun &run() { return m_run; }
    const SincRun &run() const { return m_run; }
    SincWriterShell &writer() { return m_writer; }

    // The window's part of FormCreate: the window and its control references.
    void LigaTela(vesko::sinc::ScreenWindow *form, const TTela &tela);
    vesko::sinc::ScreenWindow *FFormDoDM = nullptr;
    TTela Tela;
    // Built at creation and kept; no file reads it.
    std::shared_ptr<IPCASP> PCASP_OBJ;

    // The error list (cdsXML_Erros); the writers' AdicionaErro lands here. A test may send the rows
    // to a sink of its own instead (nullptr: back to the list).
    SincErrorList &Erros() { return *m_erros; }
    void setErrorSink(SincErrorSink *sink);
    QList<SincErrorRow> errosRegistrados() const;

    // --- Database ---
    // The main connection; raises vesko::Error when there is none.
    vesko::data::TFDConnection &Conexao();
    // The layouts' selection (one statement per layout), and the routine's own reads and updates.
    vesko::data::TFDQuery CdsAux{QStringLiteral("CdsAux")};
    vesko::data::TFDQuery CDSQR{QStringLiteral("CDSQR")};
    vesko::data::TFDQuery Qr{QStringLiteral("Qr")};

    // --- Generation ---
    // "Gerar Arquivos": the whole run, from the input checks to the journal lock. Validation
    // problems stop it with a message; database and file errors propagate once the controls are
    // reset (the window's handler shows them).
    void _Gerar();
    // The journal lock: TRAVADIARIO of each listed entity := the period's last day where it was
    // empty or earlier.
    void TravaDiario();
    // 2021's step after the files: ENVIOU_TCE of the period's last day reset (commitments with box
    // 12, liquidations with box 14) and TRAVA of the entity whose code is the group code.
    void AtualizaEnvio();
    // "Imprimir Erros": the error list's report.
    void _Imprimir();
    // The report _Imprimir shows, laid out over cdsXML_Erros (tests read its pages).
    std::unique_ptr<vesko::report::Report> RelatorioErros();

    // The run's entity list as bound values, for the layouts' selections as for the routine's own:
    // filtroEntidades("D.EMPRESA") is "D.EMPRESA IN (:E0, :E1, ...)", one marker per entity of the
    // run, and bindEntidades fills those parameters with the entity codes (call it after setSQL).
    QString filtroEntidades(const QString &coluna) const;
    void bindEntidades(vesko::data::TParams &params) const;

    // --- Screen routines ---
    // The window's plain check boxes but the option boxes: OP 0 answers how many are ticked, OP 1
    // ticks and OP 2 clears them (answering 0).
    int _CHECKBOX(int OP);
    void _Marcar_todos();
    void _Procurar_Entidade();
    void LeParametrosTela();
    void FechaSelecao();
    void AtualizaTela();
    void ProcessaMensagens();

    // --- Period, parameters and files ---
    // The bimester of "03 - 3º Bimestre" becomes the run's period; the layout boxes are ticked
    // again for it (the first bimester's boxes only for item 0).
    void _CboMesChange(const QString &mesCompleto);
    void _Show();
    void _SalvarParametros();
    // [GALDE] of VESKOPARAM.INI after the pre-checks of a run: CAMINHO, UNIDADE and (the years that
    // keep it) DADOS.
    void GravaParametrosGeracao();
    // The status list's double click: opens the selected row's file in the configured text editor.
    void AbreArquivoSelecionado();
    // "Cancelar": the run stops after the current file.
    void Cancela();

    // --- Run lock ---
    class Execucao {
    public:
        explicit Execucao(TDM_GeraArquivoTXT &dm);
        ~Execucao();
        Execucao(const Execucao &) = delete;
        Execucao &operator=(const Execucao &) = delete;
        // The files are written: the program's other windows (the main window's banner) see the
        // run as over, while this window stays locked until the run's last step.
        void encerraParaOPrograma();

    private:
        TDM_GeraArquivoTXT &m_dm;
        bool m_noPrograma = true;
        QMetaObject::Connection m_pedido; // the program asked to end: the run stops as on "Cancelar"
    };
    // Marks a run in progress for the guard's lifetime.
    [[nodiscard]] std::unique_ptr<Execucao> IniciaExecucao();
    bool EmExecucao() const { return m_running; }
    // Whether any generator of the program is running: the main window's navigation and the form
    // openers refuse to replace a window whose run still needs it.
    static bool AlgumaExecucao();

private:
    // Steps of _Gerar; each answers false when the run ends there.
    bool verificaEntradas();
    bool carregaEntidades();
    bool verificaBase();
    void preparaArquivos();
    void executaLayouts();
    void finalizaTela();
    void leInstalacao();
    bool conexaoDisponivel() const;
    QString m_cgc; // the installation record's CNPJ as stored
    std::unique_ptr<vesko::report::DataSetPipeline> m_ppXML_Erros;

    const SincYear &m_year;
    SincServices m_services;
    SincRun m_run;
    std::unique_ptr<SincErrorList> m_erros;
    SincWriterShell m_writer;
    bool m_running = false;
    // The hold of the run in progress; the program's part of it is let go before the run's closing
    // message, so that the main window's banner does not stay over it.
    std::unique_ptr<Execucao> m_execucao;
    void encerraExecucao() {
        if (m_execucao)
            m_execucao->encerraParaOPrograma();
    }
};

class TDM_GeraArquivoTXT_2021 : public TDM_GeraArquivoTXT {
public:
    explicit TDM_GeraArquivoTXT_2021(SincServices services = {})
        : TDM_GeraArquivoTXT(SincYear::sinc2021(), std::move(services)) {}
};

class TDM_GeraArquivoTXT_2022 : public TDM_GeraArquivoTXT {
public:
    explicit TDM_GeraArquivoTXT_2022(SincServices services = {})
        : TDM_GeraArquivoTXT(SincYear::sinc2022(), std::move(services)) {}
};

class TDM_GeraArquivoTXT_2023 : public TDM_GeraArquivoTXT {
public:
    explicit TDM_GeraArquivoTXT_2023(SincServices services = {})
        : TDM_GeraArquivoTXT(SincYear::sinc2023(), std::move(services)) {}
};

class TDM_GeraArquivoTXT_2024 : public TDM_GeraArquivoTXT {
public:
    explicit TDM_GeraArquivoTXT_2024(SincServices services = {})
        : TDM_GeraArquivoTXT(SincYear::sinc2024(), std::move(services)) {}
};

class TDM_GeraArquivoTXT_2025 : public TDM_GeraArquivoTXT {
public:
    explicit TDM_GeraArquivoTXT_2025(SincServices services = {})
        : TDM_GeraArquivoTXT(SincYear::sinc2025(), std::move(services)) {}
};
