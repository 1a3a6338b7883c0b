#pragma once

#include <QString>

// The files a SINC generator window keeps beside its output.
//
// VESKOPARAM.INI, in the data folder (location "D"):
//   [GALDE] CAMINHO  output folder of the last run, shown again when the window opens
//   [GALDE] UNIDADE  written empty by every run
//   [GALDE] DADOS    "S"/"N": the chDados box of the last run (the years that keep it)
//   [VESKO] PNLERRO  share of the status pane in percent when error rows appear; 70 when absent,
//                    "99", or not a share that leaves both panes visible (1 to 98)
// MIRVOPARAM.INI, the sibling module's parameters in the same folder:
//   [GALDE] BLOCO_NOTAS  full path of the text editor that opens a generated file
// The error grid's column layout, in the executable's folder, named after the executable:
//   VESKO_DBGridLog.GRD for the program "vesko".
namespace SincParameters {

inline constexpr int DefaultErrorPaneShare = 70;

QString veskoParamPath();
QString mirvoParamPath();
QString gridLayoutPath(const QString &gridName);

// [VESKO] PNLERRO as the error list applies it.
int errorPaneShare();

} // namespace SincParameters
