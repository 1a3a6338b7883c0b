#pragma once

#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "sinc/generator/SincYear.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc_contrata/files/ContrataArquivo.h"
#include "sinc/writer/SincErrorList.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vesko::data {
class TFDConnection;
}

// What the SINC-Contrata generator reads from and does to its window; the window implements it,
// a test gives a fake.
class TelaContrata {
public:
    virtual ~TelaContrata() = default;
    virtual QString caminho() const = 0; // edCaminho, trimmed
    virtual QString grupo() const = 0;   // edEmpresa, trimmed
    virtual QDate dataIni() const = 0;   // invalid when empty
    virtual QDate dataFim() const = 0;
    virtual void setDataIni(QDate data) = 0;
    virtual void setDataFim(QDate data) = 0;
    virtual void setCaminho(const QString &caminho) = 0;
    virtual bool marcado(int box) const = 0;
    virtual void marca(int box, bool marcado) = 0;
    virtual void foco(const QString &controle) = 0;
    virtual void mostraSelecao(bool selecionar) = 0;
    // A run in progress: every input but "Cancelar" locked.
    virtual void emExecucao(bool executando) = 0;
    virtual void processaMensagens() {}
    // The splitter over the error grid: the upper pane's share, 100 closing the error pane.
    virtual void painelErros(int percentualSuperior) { (void)percentualSuperior; }
};

// The SINC-Contrata generator of 2024 on: a free date range and an entity group, the seventeen file
// boxes, and a run that writes one JSON file per ticked box through the SINC writer shell (status
// list, error list, progress bars, cancel between files). It writes nothing to the database. The
// generator of the years before 2024 is the same with its own seven files.
class TDM_GeraArquivoJSON_2024 {
public:
    struct Servicos {
        std::function<vesko::data::TFDConnection *()> conexao; // empty: the main data module's
        std::function<QDate()> hoje;
        std::function<QString()> exercicio; // the installation record's MEXER
        // The group lookup shown modally; nullopt when not confirmed.
        std::function<std::optional<SincGroupChoice>()> localizaGrupo;
        // Starts the text editor on a generated file (ExecutaPrograma).
        std::function<bool(const QString &, const QStringList &)> executaPrograma;
        // Shows the error report; empty: the report's preview.
        std::function<void(vesko::report::Report &)> visualizaRelatorio;
    };

    explicit TDM_GeraArquivoJSON_2024(Servicos servicos = {});
    virtual ~TDM_GeraArquivoJSON_2024();

    // The files of the boxes, in run order.
    const QList<DefinicaoArquivo> &arquivos() const { return m_arquivos; }
    // "S I N C - C O N T R A T A  -  2 0 2 5"
    static QString titulo(const QString &ano);

    void LigaTela(TelaContrata *tela, const SincWriterPorts &ports);
    SincRun &run() { return m_run; }
    SincErrorList &Erros() { return m_erros; }

    void _Show();
    int _CHECKBOX(int OP);
    void _Marcar_todos() { _CHECKBOX(1); }
    void _edDataIniChange(QDate data);
    void _edDataFimChange(QDate data);
    // The group lookup: the chosen group (nullopt when cancelled).
    std::optional<SincGroupChoice> _Procurar_Entidade();
    // When the window closes: the error pane's share, while it shows, for the next window.
    void _SalvarParametros(int percentualSuperior);
    // The status label's double click: the selected row's file in the configured text editor.
    void AbreArquivoSelecionado();
    // "Imprimir Erros".
    void _Imprimir();
    std::unique_ptr<vesko::report::Report> RelatorioErros();
    // "Gerar Arquivos": the end date is brought to the start when empty or earlier, then the run.
    void GerarArquivos();
    void _Gerar();
    void Cancela() { m_run.cancelado = true; }
    bool executando() const { return m_executando; }

protected:
    TDM_GeraArquivoJSON_2024(const QList<DefinicaoArquivo> &arquivos, Servicos servicos);

private:
    vesko::data::TFDConnection &conexao();
    QString exercicio();

    QStringList entidadesDoGrupo(const QString &grupo);

    const QList<DefinicaoArquivo> &m_arquivos;
    Servicos m_servicos;
    TelaContrata *m_tela = nullptr;
    SincYear m_year;
    SincRun m_run;
    SincErrorList m_erros;
    SincWriterShell m_shell;
    bool m_executando = false;
    std::unique_ptr<vesko::report::DataSetPipeline> m_ppXML_Erros;
};

// The generator of the years before 2024: the same screen, rules and run with its seven files.
class TDM_GeraArquivoJSON_2022 : public TDM_GeraArquivoJSON_2024 {
public:
    explicit TDM_GeraArquivoJSON_2022(Servicos servicos = {});
};
