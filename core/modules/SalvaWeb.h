#pragma once

#include <QString>

// Offers a report's PDF copy for publication on the entity's transparency portal. The report print
// routines call it after they wrote the PDF; the main window's SALVA_WEB is this routine.
//
// Nothing happens when the user may not publish or answers anything but Yes. With no entity chosen
// the report is published under the installation's own entity; the user's choice of entity
// (CodEmpresa) is left as it was, so that the reports printed next are not restricted to that entity.
void SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO, const QString &PERIODO,
               const QString &ARQUIVO);

namespace SalvaWebDetalhe {
// SALVA_WEB for the login argument as given; the program always passes its own second argument.
void SALVA_WEB(const QString &RREO_RGF, const QString &SIGLA, const QString &TITULO, const QString &PERIODO,
               const QString &ARQUIVO, const QString &argumentoLogin);
} // namespace SalvaWebDetalhe
