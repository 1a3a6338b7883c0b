#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace vesko::data {
class TClientDataSet;
}

// The generators of the court's record file, one per fiscal year 2018-2020, as the generation form
// sees them.
class IGeracao {
public:
    virtual ~IGeracao() = default;

    // Writes the record file of the period for one entity (Grupo 0), the entities of the group
    // Entidade (1) or all entities (2). True when the file was written; false when a pre-check
    // stopped the run after its message (the previous file, if any, is left as it was). Database
    // and file errors raise, and leave the previous file too.
    virtual bool GeraCSVporEntidade(QDate DtIni, QDate DtFim, const QString &Entidade,
                                    const QString &Caminho, int Grupo) = 0;
    // The validation log (ARQUIVO, DETALHE) and the summary (TIPO, VALOR, DETALHE, GRUPO, QTD).
    virtual vesko::data::TClientDataSet &GetDataSourceLog() = 0;
    virtual vesko::data::TClientDataSet &GetDataSourceGeracao() = 0;

    // The screen the run drives: one call per progress step, and a repaint after each log row.
    struct Tela {
        std::function<void()> AtualizaProgresso;
        std::function<void()> Repinta;
    };
    virtual void setTela(Tela tela) = 0;
};
