#include "core/BaseDados.h"

QString vQUVA_Usuario;
