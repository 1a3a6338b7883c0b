#pragma once

#include "sinc/writer/SincJsonFile.h"

#include <QList>
#include <QString>

class SincSelection;
class SincWriterShell;

// One layout of the SINC-Contrata JSON files, as the writer shell drives it
// (SincWriterShell::GeraArquivoJson): the shell names and frames the file, keeps its status row and
// moves the progress bars; the layout gives its names, its selection and, per row, its checks and
// its members in the order of the court's key table (a member the layout leaves out under its
// condition is simply not in the list).
class SincJsonLayout {
public:
    virtual ~SincJsonLayout() = default;
    // File name after the run's prefix: "sancao_licitante.json".
    virtual QString NomeArquivo() const = 0;
    // What lblStatus shows while the file is written: "6. SANCAO LICITANTE".
    virtual QString TextoStatus() const = 0;
    // Runs the layout's query and answers its rows.
    virtual SincSelection &Seleciona(SincWriterShell &shell) = 0;
    // Checks the current row (AdicionaErro, RejeitaArquivo) and answers its object's members.
    virtual QList<SincJsonMembro> Membros(SincWriterShell &shell) = 0;
};
