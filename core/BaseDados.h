#pragma once

#include <QString>

// Globals of the main data module's unit.

// The user's name handed to the database session context of the second data module's connections.
// The launcher's hand-off gives the name on the command line, but nothing assigns it here, so the
// context carries an empty user name, as it always has.
extern QString vQUVA_Usuario;
