#pragma once

// The computed statements under the class names the hub's IN 52 page opens ("TDM_UD002A",
// "TDM_UD002B", "TDM_UD006", "TDM_UD011", "TDM_CAM02", "TDM_DMT3_52"): each created, its print
// routine run into ArquivoCSV, freed. CAM03 takes the hub's entity and confirmed vínculo.
void RegistraCalculadosIN52();
