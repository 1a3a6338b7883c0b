#pragma once

#include <QString>

// The logins the program connects with. Both are settings of the installation, never shown and never
// written by the program: the key of section [QUVA] of QUVA.INI, or the environment variable, which
// wins when set (an installation that keeps passwords out of files uses it). There is no built-in
// password: an installation that set none sends none.
struct DatabaseLogin {
    QString userName;
    QString password;
};

// The suite's database account, which every connection of the program uses: USUARIO_BANCO (default
// "ZRVQUVA8") and SENHA_BANCO, or VESKO_DB_USER and VESKO_DB_PASSWORD.
DatabaseLogin suiteDatabaseLogin();

// The server's administrator, for user administration and the server's installation folder:
// FB_ADMIN_USUARIO (default "SYSDBA") and FB_ADMIN_SENHA, or VESKO_FB_ADMIN_USER and
// VESKO_FB_ADMIN_PASSWORD.
DatabaseLogin firebirdAdminLogin();
