#pragma once

// Registers the forms of the court's instructions IN 46/2017 and IN 52/2017 (the statement files of
// the hub's IN 52 page and the IN 46 reports) under the class names the report hub opens.
void RegistraRelatoriosIN46IN52();
