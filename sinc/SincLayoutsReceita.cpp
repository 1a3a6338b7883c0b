#include "sinc/SincLayoutRegistry.h"
#include "sinc/SincLayouts.h"

void RegistraLayoutsReceita() {}
