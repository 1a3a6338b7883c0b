#pragma once

#include "reports_in46_in52/in52/typed/MembrosIN52.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TTabelaDigitada;
namespace vesko::data {
class TClientDataSet;
}

// The data module of a typed IN 52/2017 item: its typed table (cdsDados), the save ("&Ok"), the
// statement file ("Gerar Arquivo") and, for the members kept per entity, the entity whose table is
// loaded (CODENT/NOMEENT; empty: the consolidated table) and the inventory imports of CAM22 and
// CAM23 from the accounting database.
// The warning of an import that left rows of the registers out of the grid, one line each.
QString MensagemForaDaImportacao(const QStringList &fora);

class TDM_IN52Digitado {
public:
    // Opens the member's table (the consolidated one for the per-entity members), creating its file
    // when missing. A file that cannot be read raises; the module then stands with an empty table that
    // Gravar and Imprimir refuse with the reading error.
    explicit TDM_IN52Digitado(const in52::MembroIN52 &membro);
    ~TDM_IN52Digitado();
    TDM_IN52Digitado(const TDM_IN52Digitado &) = delete;
    TDM_IN52Digitado &operator=(const TDM_IN52Digitado &) = delete;

    const in52::MembroIN52 &membro() const { return m_membro; }
    TTabelaDigitada &tabela() { return *m_tabela; }
    vesko::data::TClientDataSet &cdsDados();

    // Open-or-create of the current table; raises the reading error of a damaged file.
    void DataModuleCreate();

    // Saves the table to the current entity's file and shows "Dados Salvos !".
    void Gravar();
    // Writes the statement file at ArquivoCSV from the rows as they stand (D016 saves its table and
    // leaves the settings record first).
    void Imprimir();

    // --- per entity ---------------------------------------------------------------------------------
    QString CODENT;
    QString NOMEENT;
    // Loads the table of the entity (empty: the consolidated one). The code becomes part of a file
    // name: a code that could leave the data folder raises vesko::Error, and the current table and
    // code stay as they were.
    void ConfigEntidade(const QString &codigo, const QString &nome = {});
    // The rows differ from what the table file holds (a pending changed row counts).
    bool Alterada();
    // Called after the table object was replaced, so the screen shows the new one.
    std::function<void()> aoTrocarTabela;

    // --- imports (CAM22, CAM23) ----------------------------------------------------------------------
    // Adds the rows of the accounting database before the current row. `codigoEntidade` is CAM23's
    // entity (empty: the installation's); CAM22 reads every entity of the installation.
    void Importar(const QString &codigoEntidade = {});

private:
    void importaPatrimonio();
    void importaEstoque(const QString &codigoEntidade);
    void marcaSalva();

    const in52::MembroIN52 &m_membro;
    std::unique_ptr<TTabelaDigitada> m_tabela;
    QByteArray m_salvo;
};
