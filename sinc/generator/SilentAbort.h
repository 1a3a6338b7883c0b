#pragma once

#include <exception>

namespace vesko::sinc {

// The user's "Cancelar", seen between two files: it unwinds the writers and the generation routine
// turns it into "Operação Cancelada pelo Usuário!". It is not an error and carries no message.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "cancelled by the user"; }
};

} // namespace vesko::sinc
