#pragma once

#include <QString>

class SincSelection;
class SincWriterShell;

// One layout of the court's bimonthly set, as the writer shell drives it (SincWriterShell::
// GeraArquivo): the shell names the file, keeps its status row, frames it and moves the progress
// bars; the layout gives its names, its selection, its records and its validations.
class SincLayout {
public:
    virtual ~SincLayout() = default;
    // File name after the run's prefix: "empenho.xml".
    virtual QString NomeArquivo() const = 0;
    // What lblStatus shows while the file is written: "11. EMPENHO".
    virtual QString TextoStatus() const = 0;
    // Root element: "empenhos".
    virtual QString Raiz() const = 0;
    // The planning layouts are left out (no file, no status row) when the run covers one entity
    // whose TIPO is not "1".
    virtual bool Planejamento() const { return false; }
    // In a year whose files are created before their query (SincYear::fileBeforeQuery), whether this
    // layout's file is kept without rows; a layout that answers false is written the usual way.
    virtual bool GravaSemDados() const { return true; }
    // Whether such a file kept without rows is reported as written (status 1) rather than as a
    // box without data (status 3).
    virtual bool VazioEntregue() const { return false; }
    // Runs the layout's query (into CdsAux) and answers its rows.
    virtual SincSelection &Seleciona(SincWriterShell &shell) = 0;
    // The selection came back empty; no file will be written (the first bimester's "SEM DADOS" row
    // goes here).
    virtual void SelecaoVazia(SincWriterShell &shell) {}
    // Checks the current row (AdicionaErro, RejeitaArquivo) and writes its record (AbreRegistro,
    // Elemento, FechaRegistro). A layout that leaves a row out simply writes nothing for it; the
    // shell moves to the next row.
    virtual void GravaRegistro(SincWriterShell &shell) = 0;
};
