#pragma once

// Registers the SINC generator windows of 2023 to 2025 in the registry of forms, as the child windows
// "TfrmGeraArquivoTXT_2023", "TfrmGeraArquivoTXT_2024" and "TfrmGeraArquivoTXT_2025" that the main
// window's "Gerar Arquivos" opens by the QUVA.INI year.
void RegistraFormsSinc();
