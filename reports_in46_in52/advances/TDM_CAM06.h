#pragma once

#include "reports_in46_in52/advances/RegistroCAM06.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include <vector>

namespace vesko::data {
class TFDConnection;
}

// The statement CAM06 "Adiantamentos Concedidos (Suprimento de Fundos)": every cash advance
// committed in the year (kind 'AD', reinforcements left out), all entities together. The rows of the
// last generation are also kept in the table "CAM06.XML" (a dataset XML file) of the year's data folder.
class TDM_CAM06 {
public:
    // Loads "CAM06.XML" (creating it empty when missing); a file that cannot be read is reported
    // to the user and the generation then refuses to overwrite it.
    explicit TDM_CAM06(vesko::data::TFDConnection &conexao);

    // The file at ArquivoCSV; the total and the success message only once it is in place.
    void Imprimir();

    // "CAM06.XML" in the year's data folder (RetornaCaminho("D")).
    static QString Caminho();
    // The advances of the last generation, kept for the user like every typed table.
    TTabelaDigitada tabela;

private:
    std::vector<Adiantamento> Consulta();
    void GuardaNaTabela(const std::vector<Adiantamento> &linhas);

    vesko::data::TFDConnection &m_conexao;
};

// "Erro na Abertura do Arquivo: <path>", two line breaks, "Excluir o arquivo indicado e refazer o
// processo ! ".
QString MensagemErroAberturaCAM06(const QString &caminho);
