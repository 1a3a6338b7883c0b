#pragma once

// The revenue evolution file CAM01 under the class the hub's IN 52 page opens, TFrmEvoRec52.
void RegistraEvolucaoIN52();
