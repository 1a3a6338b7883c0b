#pragma once

// Registers the forms of the demonstratives of annex II under the class names the report hub's
// demonstratives list opens ("TFDMT01", "TFDMT1A", "TFDMT02", "TFDMT03", "TFDMT04", "TFDMT08", "TFDMT09").
void RegistraDemonstrativos();
