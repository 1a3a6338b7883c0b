#pragma once

// Registers the IN 09/2005 report dialogs under the class names the report hub opens.
void RegistraRelatoriosIN09();
