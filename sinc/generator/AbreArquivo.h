#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vesko::sinc {
class ScreenStatusList;
}

// The status list's double click of every generator: the selected row's file (its own path, the
// folder edit may have changed since) in the text editor of MIRVOPARAM.INI [GALDE] BLOCO_NOTAS; a
// message when none is set; nothing without a selected row, for a row without data or a file gone.
void AbreArquivoDaLista(vesko::sinc::ScreenStatusList *lista,
                        const std::function<bool(const QString &, const QStringList &)> &executaPrograma);
