#pragma once

#include "sinc_contrata/files/ContrataArquivo.h"

// The 2024 files by family, in box order: procedures, results, bidders and their sanctions (1-6);
// price registrations and contracts (7-13); agreements and works (14-17).
QList<DefinicaoArquivo> arquivos2024Procedimentos();
QList<DefinicaoArquivo> arquivos2024Contratos();
QList<DefinicaoArquivo> arquivos2024Convenios();
