#pragma once

#include <QString>

// Globals of the main data module's unit (the module itself is core/TDM.h).

// The error count of the last apply of cached updates, set and tested by the typing forms.
extern int ErrosGravacao;

// The user's login (the analytics user) and name (handed to the database session context of the
// second data module's connections). The launcher's hand-off gives both on the command line, but
// nothing assigns them here: the analytics know no user and the context carries an empty name, as
// they always have.
extern QString vQUVA_Login;
extern QString vQUVA_Usuario;

QString getQUVA_Login();
