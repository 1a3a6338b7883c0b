#pragma once

#include "platform/sys/Errors.h"

// A lost connection met inside a screen's own error handling is not that screen's failure: it goes
// to the error handler, which says "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" and reopens the connection,
// as everywhere else. Answers true when `e` was one (the screen then shows nothing of its own).
bool EncaminhaConexaoPerdida(const vesko::Error &e);
// Whether `e` is a lost connection to the database server.
bool ConexaoPerdida(const vesko::Error &e);
