#pragma once

#include <QString>

#include <functional>

// Common services: where the suite's configuration file lives and the places it names.

// The folder of the configuration file `fileName` (the program passes "QUVA.INI"), ending in "/":
// the executable's folder, or in terminal-server mode the user's own copy below APPDATA, made from the
// executable's folder when missing. Never fails: any failure of the copy answers the executable's
// folder. Callers append the file name themselves. `installHandler` false leaves the global exception
// handler alone (the session context looks the file up that way).
//
// The in-house logon domain, whose users get the per-city folder as the per-city layout does, is the
// key DOMINIO_INTERNO of section [QUVA] of the QUVA.INI beside the executable; compared trimmed and in
// upper case with USERDOMAIN; missing or blank never matches.
QString RetornaCaminhoIni(const QString &fileName, bool force, bool installHandler = true);

// The suite's configuration file itself: RetornaCaminhoIni's folder + "QUVA.INI". Every reader of
// QUVA.INI takes its path from here.
QString ArquivoQuvaIni(bool installHandler = true);

// The folder (or "server:path") of a location code ("D", "B", "BA2", "RTM", "TD", ...; any case),
// read afresh from QUVA.INI. Folders that the code owns are created when missing; a folder that cannot
// be created raises vesko::Error "Não é possível criar o diretório: <folder>". A year (or a count
// after a family code) that is not a number raises vesko::ConversionError. An unknown code answers
// the empty text (server installation) or the reference-tables folder (local installation).
//
// Paths as this machine sees them end in "/"; paths as the database server sees them use the server's
// separator ("/" when SO_Servidor is LINUX, else "\").
QString RetornaCaminho(const QString &codigo);

// The separator of paths on the database server, from the value of SO_Servidor.
QString serverPathSeparator(const QString &soServidor);

// Called at the start of every RetornaCaminhoIni (except in the suite's server program), so that the
// global exception handler is in place before anything can fail. Empty to remove.
void setGlobalExceptionHandlerInstaller(std::function<void()> installer);
