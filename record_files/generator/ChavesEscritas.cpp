#include "record_files/generator/ChavesEscritas.h"

#include "platform/sys/Errors.h"

#include <QHashFunctions>

#include <cstring>

namespace {

constexpr std::size_t kCabecalho = 6; // type, form, length

bool soAscii(QStringView chave) {
    for (QChar c : chave)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

std::uint32_t hashDe(int tipo, QStringView chave) {
    const std::size_t h = qHash(chave, std::size_t(tipo) * 0x9E3779B97F4A7C15ull);
    // 0 marks nothing: a free place is told by its start.
    return std::uint32_t(h ^ (h >> 32));
}

} // namespace

bool ChavesEscritas::igual(std::uint32_t inicio, int tipo, QStringView chave, bool ascii) const {
    const unsigned char *p = m_bytes.data() + inicio - 1;
    std::uint32_t tamanho = 0;
    std::memcpy(&tamanho, p + 2, sizeof tamanho);
    if (p[0] != (unsigned char)(tipo) || p[1] != (ascii ? 1 : 2) || tamanho != std::uint32_t(chave.size()))
        return false;
    const unsigned char *c = p + kCabecalho;
    if (ascii) {
        for (qsizetype i = 0; i < chave.size(); ++i)
            if (c[i] != chave[i].unicode())
                return false;
        return true;
    }
    return std::memcmp(c, chave.utf16(), size_t(chave.size()) * sizeof(char16_t)) == 0;
}

void ChavesEscritas::guarda(int tipo, QStringView chave, bool ascii) {
    const std::size_t largura = ascii ? 1 : 2;
    const std::size_t inicio = m_bytes.size();
    m_bytes.resize(inicio + kCabecalho + largura * std::size_t(chave.size()));
    unsigned char *p = m_bytes.data() + inicio;
    p[0] = (unsigned char)(tipo);
    p[1] = (unsigned char)(largura);
    const auto tamanho = std::uint32_t(chave.size());
    std::memcpy(p + 2, &tamanho, sizeof tamanho);
    if (ascii) {
        for (qsizetype i = 0; i < chave.size(); ++i)
            p[kCabecalho + size_t(i)] = (unsigned char)(chave[i].unicode());
    } else {
        std::memcpy(p + kCabecalho, chave.utf16(), size_t(chave.size()) * sizeof(char16_t));
    }
}

void ChavesEscritas::cresce() {
    std::vector<Lugar> antigos;
    antigos.swap(m_lugares);
    m_lugares.assign(antigos.empty() ? 1024 : antigos.size() * 2, Lugar{});
    const std::size_t mascara = m_lugares.size() - 1;
    for (const Lugar &l : antigos) {
        if (l.inicio == 0)
            continue;
        std::size_t i = l.hash & mascara;
        while (m_lugares[i].inicio != 0)
            i = (i + 1) & mascara;
        m_lugares[i] = l;
    }
}

bool ChavesEscritas::insere(int tipo, QStringView chave) {
    if (tipo < 0 || tipo > 255)
        throw vesko::Error(QStringLiteral("Tipo de registro %1 fora dos limites").arg(tipo));
    // At most half the places taken, so a look ends within a few places.
    if (2 * (m_quantas + 1) > m_lugares.size())
        cresce();
    const bool ascii = soAscii(chave);
    const std::uint32_t hash = hashDe(tipo, chave);
    const std::size_t mascara = m_lugares.size() - 1;
    std::size_t i = hash & mascara;
    while (m_lugares[i].inicio != 0) {
        if (m_lugares[i].hash == hash && igual(m_lugares[i].inicio, tipo, chave, ascii))
            return false;
        i = (i + 1) & mascara;
    }
    if (m_bytes.size() + kCabecalho + 2 * std::size_t(chave.size()) >= 0xFFFFFFFFu)
        throw vesko::Error(QStringLiteral("Identificadores demais na geração"));
    m_lugares[i] = {std::uint32_t(m_bytes.size() + 1), hash};
    guarda(tipo, chave, ascii);
    ++m_quantas;
    return true;
}

void ChavesEscritas::limpa() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_lugares.clear();
    m_lugares.shrink_to_fit();
    m_quantas = 0;
}
