#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

// The ids a run has written, by record type, so that a record the court reads as unique goes into
// the file once (ContextoRegistros::primeiraVez). A year's run writes some hundred thousand of them
// (every payment order, every extra payment, every reversal), and they live until the run ends: kept
// as a text each, with its own allocation and its place in a hash table, they grew the run's memory
// with the file by some 90 bytes an id. Here they lie end to end in one buffer, an id of plain ASCII
// (every id the writers form) one byte a character, any other two, with a table of where each
// starts: about 35 bytes an id, and no allocation per id.
class ChavesEscritas {
public:
    // True when the type had not met the key yet; the key is then remembered.
    bool insere(int tipo, QStringView chave);
    void limpa();
    std::size_t tamanho() const { return m_quantas; }

private:
    struct Lugar {
        std::uint32_t inicio = 0; // where the id starts in m_bytes, plus one; 0 for a free place
        std::uint32_t hash = 0;
    };
    bool igual(std::uint32_t inicio, int tipo, QStringView chave, bool ascii) const;
    void guarda(int tipo, QStringView chave, bool ascii);
    void cresce();
    // Each id: its type, its form (1 ASCII, 2 UTF-16), its length in characters (four bytes) and its
    // characters.
    std::vector<unsigned char> m_bytes;
    std::vector<Lugar> m_lugares;
    std::size_t m_quantas = 0;
};
