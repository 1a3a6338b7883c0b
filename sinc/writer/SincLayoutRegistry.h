#pragma once

#include "sinc/writer/SincLayout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDM_GeraArquivoTXT;

// The layout writers of the SINC XML generators, found by the writer's name ("GeraEmpenho", the
// names of SincYear::boxes) for a fiscal year. The generation routine asks the registry for the
// writer of each ticked box in the year's run order; a box whose writer is not registered is
// counted on the run's progress bar and otherwise skipped (no file, no status row), so the shell runs
// with any subset of layouts.
//
// Registering (one call per layout and year; year 0 registers the writer for every year from 2023
// that has no entry of its own, for a layout that is the same in all those years; the 2022 and 2021
// sets are their own layouts, so a year before 2023 finds only what is registered for it):
//
//     RegistraLayout(2025, QStringLiteral("GeraEmpenho"),
//                    [](TDM_GeraArquivoTXT &dm) { return std::make_unique<LayoutEmpenho>(dm); });
//
// The factory runs once per file, when the box's turn comes; the layout it returns lives until its
// file is finished and reaches the run through the data module (dm.run(), dm.CdsAux, dm.Conexao()).
//
// Static registration objects would be dropped by the linker (the subsystems are static libraries),
// so the registrations are calls: each group of layouts fills one function of SincLayouts.h, and
// RegistraLayoutsSinc() calls them all, once, before a generator data module first runs.
inline constexpr int PrimeiroAnoLayoutsComuns = 2023;

using SincLayoutFactory = std::function<std::unique_ptr<SincLayout>(TDM_GeraArquivoTXT &dm)>;

// Replaces an earlier registration of the same year and name.
void RegistraLayout(int ano, const QString &nome, SincLayoutFactory factory);
// The factory for the year (or the every-year one); nullptr when none is registered.
const SincLayoutFactory *LayoutRegistrado(int ano, const QString &nome);
// Names registered for the year, the every-year ones included, sorted.
QStringList LayoutsRegistrados(int ano);
// Tests: forget every registration (RegistraLayoutsSinc registers the program's again).
void RemoveLayoutsRegistrados();
