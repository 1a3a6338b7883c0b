#pragma once

// The journal book under the class name the hub's IN 52 page opens ("TLivroDiario"): it runs
// GeraLivroDiario2018 with the field UnidadeGestora into the folder held in ArquivoCSV.
void RegistraLivroDiario();
