/*
 * Keeps a set of typed keys in compact form. insere packs type, form, length and characters into
 * one record, looks for it in an open-addressed table of places and, when it is new, has guarda
 * append it to the last block. The table holds only 32-bit places, so each comparison reads the
 * record back through dados, and cresce hashes the stored records again to spread them over a
 * larger table. Blocks never move or shrink until limpa drops everything.
 */
#include "record_files/generator/ChavesEscritas.h"

#include "platform/sys/Errors.h"

#include <QHashFunctions>

#include <cstring>

namespace {

// Each id as it is kept: its type, its form (1 ASCII, 2 UTF-16), its length in bytes (two bytes),
// then its characters.
constexpr std::size_t kCabecalho = 4;
constexpr int kBitsNoBloco = 16;
constexpr std::size_t kTamanhoBloco = std::size_t(1) << kBitsNoBloco; // below what malloc maps apart
constexpr std::size_t kMaiorRegistro = 1024;                          // far above any id the writers form

std::size_t tamanhoDe(const unsigned char *registro) {
    return kCabecalho + (std::size_t(registro[2]) | (std::size_t(registro[3]) << 8));
}

// The header is hashed with the characters, so one text under two types counts as two keys.
std::size_t hashDe(const unsigned char *registro) {
    return qHashBits(registro, tamanhoDe(registro), 0x9E3779B9u);
}

} // namespace

struct ChavesEscritas::Bloco {
    unsigned char bytes[kTamanhoBloco];
};

ChavesEscritas::ChavesEscritas() = default;
// Defined here, where Bloco is complete, as the unique_ptrs to it need.
ChavesEscritas::~ChavesEscritas() = default;

const unsigned char *ChavesEscritas::dados(Lugar lugar) const {
    // Takes off the one that guarda added: place 65537 becomes 65536, which is block 1, byte 0.
    const Lugar l = lugar - 1;
    return m_blocos[l >> kBitsNoBloco]->bytes + (l & (kTamanhoBloco - 1));
}

ChavesEscritas::Lugar ChavesEscritas::guarda(const unsigned char *registro, std::size_t tamanho) {
    // A record never crosses from one block to the next; what is left at the end of the old block
    // stays unused.
    if (m_blocos.empty() || m_usadoNoUltimo + tamanho > kTamanhoBloco) {
        // At most 65535 blocks, so the highest place plus one still fits in 32 bits and cannot
        // wrap to 0, the mark of a free place.
        if (m_blocos.size() >= (std::size_t(1) << (32 - kBitsNoBloco)) - 1)
            throw vesko::Error(QStringLiteral("Identificadores demais na geração"));
        m_blocos.push_back(std::make_unique<Bloco>());
        m_usadoNoUltimo = 0;
    }
    const auto lugar = Lugar(((m_blocos.size() - 1) << kBitsNoBloco) + m_usadoNoUltimo + 1);
    std::memcpy(m_blocos.back()->bytes + m_usadoNoUltimo, registro, tamanho);
    m_usadoNoUltimo += tamanho;
    return lugar;
}

void ChavesEscritas::cresce() {
    std::vector<Lugar> antigos;
    antigos.swap(m_lugares);
    // The size stays a power of two, which lets the mask stand for a remainder.
    m_lugares.assign(antigos.empty() ? 4096 : antigos.size() * 2, Lugar(0));
    const std::size_t mascara = m_lugares.size() - 1;
    for (const Lugar l : antigos) {
        if (l == 0)
            continue;
        // The stored keys are already distinct, so the first free place will do without comparing.
        std::size_t i = hashDe(dados(l)) & mascara;
        while (m_lugares[i] != 0)
            i = (i + 1) & mascara;
        m_lugares[i] = l;
    }
}

bool ChavesEscritas::insere(int tipo, QStringView chave) {
    if (tipo < 0 || tipo > 255)
        throw vesko::Error(QStringLiteral("Tipo de registro %1 fora dos limites").arg(tipo));
    bool ascii = true;
    for (QChar c : chave)
        ascii = ascii && c.unicode() < 0x80;
    const std::size_t bytes = std::size_t(chave.size()) * (ascii ? 1 : 2);
    if (kCabecalho + bytes > kMaiorRegistro)
        throw vesko::Error(QStringLiteral("Identificador de registro longo demais: %1").arg(chave.left(40)));
    unsigned char registro[kMaiorRegistro];
    registro[0] = (unsigned char)(tipo);
    // The form keeps apart an ASCII key and a UTF-16 key that happen to have the same bytes.
    registro[1] = ascii ? 1 : 2;
    registro[2] = (unsigned char)(bytes & 0xFF);
    registro[3] = (unsigned char)(bytes >> 8);
    if (ascii) {
        for (qsizetype i = 0; i < chave.size(); ++i)
            registro[kCabecalho + size_t(i)] = (unsigned char)(chave[i].unicode());
    } else {
        std::memcpy(registro + kCabecalho, chave.utf16(), bytes);
    }
    const std::size_t tamanho = kCabecalho + bytes;
    // At most two thirds of the places taken, so a look ends within a few places.
    if (3 * (m_quantas + 1) > 2 * m_lugares.size())
        cresce();
    // The check above also gives an empty table its first 4096 places, so the mask is never taken
    // from a size of zero. With 4096 places, the table doubles once 2730 keys are held and another
    // is offered, even a repeated one.
    const std::size_t mascara = m_lugares.size() - 1;
    std::size_t i = hashDe(registro) & mascara;
    while (m_lugares[i] != 0) {
        const unsigned char *outro = dados(m_lugares[i]);
        if (tamanhoDe(outro) == tamanho && std::memcmp(outro, registro, tamanho) == 0)
            return false;
        i = (i + 1) & mascara;
    }
    // If guarda throws, the place stays free and the count unchanged.
    m_lugares[i] = guarda(registro, tamanho);
    ++m_quantas;
    return true;
}

void ChavesEscritas::limpa() {
    m_blocos.clear();
    // clear alone would keep the vector's capacity.
    m_blocos.shrink_to_fit();
    m_usadoNoUltimo = 0;
    m_lugares.clear();
    m_lugares.shrink_to_fit();
    m_quantas = 0;
}
