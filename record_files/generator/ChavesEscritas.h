#pragma once

#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// The ids a run has written, by record type, so that a record the court reads as unique goes into
// the file once (ContextoRegistros::primeiraVez). A year's run writes some hundred thousand of them
// (every payment order, every extra payment, every reversal), and they live until the run ends: kept
// as a text each, with its own allocation and its place in a hash table, they grew the run's memory
// with the file by some 90 bytes an id. Here they lie end to end in blocks of a fixed size, an id of
// plain ASCII (every id the writers form) one byte a character, any other two, with a table of where
// each starts: some 25 bytes an id, no allocation per id, and no block copied as the run grows.
class ChavesEscritas {
public:
    ChavesEscritas();
    ~ChavesEscritas();
    ChavesEscritas(const ChavesEscritas &) = delete;
    ChavesEscritas &operator=(const ChavesEscritas &) = delete;

    // True when the type had not met the key yet; the key is then remembered.
    bool insere(int tipo, QStringView chave);
    void limpa();
    std::size_t tamanho() const { return m_quantas; }

private:
    struct Bloco;
    // Where an id starts: its block (high bits) and its place in the block (low bits), plus one; 0
    // for a free place.
    using Lugar = std::uint32_t;
    const unsigned char *dados(Lugar lugar) const;
    Lugar guarda(const unsigned char *registro, std::size_t tamanho);
    void cresce();
    std::vector<std::unique_ptr<Bloco>> m_blocos;
    std::size_t m_usadoNoUltimo = 0;
    std::vector<Lugar> m_lugares;
    std::size_t m_quantas = 0;
};
