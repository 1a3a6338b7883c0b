#pragma once

#include "platform/data/TClientDataSet.h"
#include "sinc/writer/SincErrorSink.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

// The generation error list of the SINC generators (cdsXML_Erros) and the routine by which the layout
// writers add to it.
//
// Rules of the list:
// - the six stored fields SEQ, STATUS ("E"), TIPO (60), ID (60), ERRO (256) and SOLUCAO (memo), in
//   that order, and CORRIGIR, the first 250 characters of SOLUCAO, computed whenever a row is read
//   (the grid shows it under "SOLUÇÃO"; the report prints the whole SOLUCAO);
// - rows in insertion order, unique on (TIPO, ID) compared without regard to case: a second problem
//   of the same record is dropped, even with another ERRO, and the first text stays;
// - texts longer than their field are cut to its size;
// - every new row raises the run's error flag (through onRowAdded) and tells the window to show the
//   error pane (onRowInserted).
//
// LOG_ERROS.XML, in the dataset XML format, nothing reads it back:
// - Recria (start of each run) first closes the previous list (below), then writes the new empty list
//   to the executable's folder, replacing any older file there;
// - closing the list (Recria, and the data module's end) writes the full list under the plain name
//   "LOG_ERROS.XML" in the process's current folder when it has rows added since it was created or
//   when that file is missing. When the current folder cannot be written the full list goes to the
//   executable's folder instead, and when neither can, the list is simply not kept on disk: losing
//   this copy must not cost the user the run, nor raise an error on closing the window.
class SincErrorList final : public SincErrorSink {
public:
    static constexpr int TamanhoTIPO = 60;
    static constexpr int TamanhoID = 60;
    static constexpr int TamanhoERRO = 256;
    static constexpr int TamanhoCORRIGIR = 250;

    SincErrorList();
    ~SincErrorList() override;
    SincErrorList(const SincErrorList &) = delete;
    SincErrorList &operator=(const SincErrorList &) = delete;

    // cdsXML_Erros: the grid's and the report's dataset.
    vesko::data::TClientDataSet cdsXML_Erros{QStringLiteral("cdsXML_Erros")};

    void AdicionaErro(const SincErrorRow &row) override;
    using SincErrorSink::AdicionaErro;

    // Closes the previous list (saving it as said above) and starts an empty one, saved at once to
    // the executable's folder.
    void Recria();
    // Saves the full list to the current folder when it must (see above) and closes it.
    void Fecha();

    int RecordCount() const;
    // The rows in insertion order, as stored (texts cut to their fields): the grid's and the tests'
    // view, kept beside the dataset so that showing a new row costs nothing.
    const QList<SincErrorRow> &rows() const { return m_rows; }

    // onRowInserted runs while a row is being appended (the window's splitter), onRowAdded after it
    // is posted (the run's error flag); observers after that and after Recria (the window's grid).
    std::function<void()> onRowAdded;
    std::function<void()> onRowInserted;
    void addObserver(std::function<void()> observer) { m_observers.push_back(std::move(observer)); }

    // The two copies' paths.
    static QString caminhoVazio();   // the executable's folder
    static QString caminhoCompleto(); // the process's current folder; empty when it is gone

private:
    void defineCampos();
    void salvaCompleto();

    bool m_alterada = false;
    QSet<QString> m_keys;
    QList<SincErrorRow> m_rows;
    std::vector<std::function<void()>> m_observers;
};
