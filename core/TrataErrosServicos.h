#pragma once

#include "core/ErrorRules.h"

#include <QString>
#include <QStringList>

#include <memory>

class QDialog;

// The database-error translator and the small services the rest of the program shares: the
// reachability test of a database, the modal display over a dimmed backdrop, the start of an external
// program and the publishing of a report's PDF to the entity's transparency portal.

// Shows the boxes the server's message calls for (one or more, or "Ocorreram Problemas..." when no
// check recognises it) and answers true. The database reads of two checks go through a connection
// of their own, opened and closed within the call.
bool TrataErro(const QString &mensagem);
bool TrataErro(const QString &mensagem, ErrorRules::TrataErroConsultas &consultas);

// Shows the form modally over the first free backdrop level and answers the backdrop's modal result;
// 0, with nothing shown, when all five levels are open. An error raised while the form is shown
// propagates after the backdrop is freed and its level cleared.
int MostraModalComFundo(QDialog *form);

// Starts a program without waiting; false when it could not be started. The command line is split
// the way a command line is read: the first word is the program, the others its arguments, a word
// in double quotes may hold blanks and a double quote inside one is written three times. No shell
// ever sees it. The standard streams of the new process are closed to it (the null device).
bool ExecutaPrograma(const QString &linhaComando);
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos);
