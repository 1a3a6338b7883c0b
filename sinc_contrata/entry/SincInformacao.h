#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "sinc_contrata/entry/ListasContrata.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vesko::data {
class TFDConnection;
}

// The logic of the SINC-Contrata data-entry window (procedures, their public bodies, bidders and
// sanctions), without widgets: the window binds its procedure boxes to cdsProcedimentos' fields and
// its child-tab boxes to `entradas`, and calls the handlers below; a test drives the same handlers.
//
// Saving. Every save (Confirmar, Excluir, each add and remove button) runs in a transaction of its
// own on the connection: the keys of new rows are taken there, one above the highest stored key, so
// two stations typing at once never take one key; when the database still refuses a key (another
// station committed it meanwhile) the transaction is rolled back and the save tried again with fresh
// keys. A refused save rolls back, says so and keeps the changes pending, so nothing typed is lost;
// the next save writes them again.
//
// The window before 2024 (de2024 false) edits the same tables but never writes ID_PNCP, SIGILOSO,
// VENCEDOR and CLASSIFICA: new rows leave them null, changed rows keep what is stored.
class SincInformacao {
public:
    enum class Aba { Procedimentos = 0, Orgaos = 1, Licitantes = 2, Sancoes = 3 };

    struct Servicos {
        // The entity lookup; the chosen EMPRESA, or nullopt when nothing was chosen.
        std::function<std::optional<QString>()> pesquisaEntidade;
        // The creditor lookup; the chosen CODIF when the user confirmed.
        std::function<std::optional<QString>()> pesquisaFornecedor;
        std::function<QDate()> hoje;
        // The box that takes the focus (control names of the window).
        std::function<void(const QString &caixa)> foco;
        // The tab shown.
        std::function<void(Aba)> mostraAba;
        // The modes, buttons or child boxes changed.
        std::function<void()> telaMudou;
    };

    // The child tabs' entry boxes, which no column backs: the add buttons copy them into a new row.
    struct Entradas {
        QString edOrgao;
        int cbPerfil = -1;
        QString edLicitante;
        QString edOrdem;
        bool chVencedor = false;
        QString edSancionado;
        QString edContrato; // as shown with its mask: "0012/24", empty "    /  "
        int cbTipoSancao = -1;
        int cbEsfera = -1;
        QString edLeiSancao;
        QString edAnoLeiSancao;
        QString edNotificacao; // dd/mm/yyyy, empty "  /  /    "
        QString edInicio;
        QString edTermino;
    };

    SincInformacao(bool de2024, vesko::data::TFDConnection &conexao, QString exercicio, Servicos servicos);
    ~SincInformacao();
    SincInformacao(const SincInformacao &) = delete;
    SincInformacao &operator=(const SincInformacao &) = delete;

    bool de2024() const { return m_de2024; }
    const QList<ItemLista> &tipos() const { return m_tipos; }

    vesko::data::TClientDataSet cdsProcedimentos{QStringLiteral("cdsProcedimentos")};
    vesko::data::TClientDataSet cdsOrgaos{QStringLiteral("cdsOrgaos")};
    vesko::data::TClientDataSet cdsLicitantes{QStringLiteral("cdsLicitantes")};
    vesko::data::TClientDataSet cdsSancoes{QStringLiteral("cdsSancoes")};
    // "select codif, nome, insmf from desfor": the names and documents the child grids show.
    vesko::data::TClientDataSet cdsFornecedores{QStringLiteral("cdsFornecedores")};

    Entradas entradas;

    // --- what the window shows --------------------------------------------------------------------
    bool modoEdicao() const { return m_edicao; }
    bool confirmarAtivo() const { return m_confirmar; }
    bool botoesOrgao() const { return m_botoesOrgao; }
    bool botoesLicitanteSancao() const { return m_botoesOutros; }
    bool editando() const; // the procedure in insert or edit state

    // --- handlers ---------------------------------------------------------------------------------
    void Abrir();
    void Inserir();
    void Alterar();
    bool Confirmar();
    void Cancelar();
    void Excluir();
    // The focus enters a box (column names for the procedure tab, control names for the sanction
    // dates): an empty box gets its default.
    void EntraCaixa(const QString &caixa);
    void SaiEntidade();
    void ProcuraEntidade();
    void ProcuraFornecedor(Aba aba);
    void SaiCodigo(Aba aba);
    void SaiOrdem();
    void SaiContrato();
    void AddOrgao();
    void AddLicitante();
    void AddSancao();
    void RemOrgao();
    void RemLicitante();
    void RemSancao();

    void HabilitaAbas(bool ata);
    void DesabilitaAbas();

private:
    void ligaDataset(vesko::data::TFDQuery &sql, vesko::data::TDataSetProvider &dsp,
                     vesko::data::TClientDataSet &cds, const QString &select);
    void abreFilhos();
    void modoConsulta();
    void modoEditar();
    void avisa(const QString &texto, const QString &caixa);   // caption "OK", warning
    void atencao(const QString &texto, const QString &caixa); // caption "Atenção", warning
    void foco(const QString &caixa);
    void mudou();
    // The save sequence on one dataset; `antes` runs in the transaction before the changes are written.
    bool salva(vesko::data::TClientDataSet &cds, const QString &chave, const QString &tabela,
               const QString &falha, const std::function<void()> &antes = {});
    void daChaves(vesko::data::TClientDataSet &cds, const QString &chave, const QString &tabela);
    bool vazio(const QString &coluna) const;
    bool existeFilho(const QString &tabela, const QString &codif, const QString &condicaoExtra = {},
                     int tipo = 0);
    std::optional<qint64> inteiro(const QString &texto, const QString &rotulo, const QString &caixa);
    void removeFilho(vesko::data::TClientDataSet &cds, const QString &chave, const QString &tabela);
    qint64 procedimentoAtual() const;

    bool m_de2024;
    vesko::data::TFDConnection &m_conexao;
    QString m_exercicio;
    Servicos m_servicos;
    QList<ItemLista> m_tipos;

    vesko::data::TFDQuery sqlProcedimentos, sqlOrgaos, sqlLicitantes, sqlSancoes, sqlFornecedores;
    vesko::data::TDataSetProvider dspProcedimentos{QStringLiteral("dspProcedimentos"), &sqlProcedimentos};
    vesko::data::TDataSetProvider dspOrgaos{QStringLiteral("dspOrgaos"), &sqlOrgaos};
    vesko::data::TDataSetProvider dspLicitantes{QStringLiteral("dspLicitantes"), &sqlLicitantes};
    vesko::data::TDataSetProvider dspSancoes{QStringLiteral("dspSancoes"), &sqlSancoes};
    vesko::data::TDataSetProvider dspFornecedores{QStringLiteral("dspFornecedores"), &sqlFornecedores};
    vesko::data::TFDQuery m_aux;

    bool m_edicao = false;
    bool m_confirmar = false;
    bool m_botoesOrgao = false;
    bool m_botoesOutros = false;
    bool m_salvando = false;
};

// Dates as the window's masked boxes show them.
namespace informacao_datas {
// The box holds no digit ("  /  /    ", "/  /", "").
bool vazia(const QString &texto);
// dd/mm/yyyy; an invalid QDate when the text is no date.
QDate le(const QString &texto);
QString texto(QDate data);
} // namespace informacao_datas
