#pragma once

// The advances statement under the class name the hub's IN 52 page opens ("TDM_CAM06"): created,
// its Imprimir run into ArquivoCSV, freed.
void RegistraCAM06();
