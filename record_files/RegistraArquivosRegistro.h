#pragma once

// Registers, once, everything of the 2018-2020 record files with the program: the generation form
// TFrmGeraArquivos as the main window's child form, the options form TFSAEParam, and the record
// sources of every step of the years' tables.
void RegistraArquivosRegistro();
// The two forms alone, again after a test emptied the form registry.
void RegistraFormulariosArquivosRegistro();
// The record sources alone, again after a test emptied their registry.
void RegistraFontesArquivosRegistro();
