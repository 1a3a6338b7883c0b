/*
 * Defines the shared globals, initially zero and empty, and the login's accessor.
 */
#include "core/modules/BaseDados.h"

int ErrosGravacao = 0;
QString vQUVA_Login;
QString vQUVA_Usuario;

QString getQUVA_Login() {
    return vQUVA_Login;
}
