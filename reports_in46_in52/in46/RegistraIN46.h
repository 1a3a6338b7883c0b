#pragma once

// The IN 46/2017 demonstratives under the class names the hub's IN 46 list opens.
void RegistraIN46();
