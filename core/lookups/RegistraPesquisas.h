#pragma once

// Registers the lookup forms and the adjustment form with the form registry, under their class
// names, so that the main window, the report hub and the generators open them by name:
// TFrmPesquisaEmpresa, TFrmPesquisaVinculo, TFrmPesquisaFon and TFLocalizaEmpGrupo answer the chosen
// row's fields; TfrmAcerto is a plain modal form.
void RegistraPesquisas();
