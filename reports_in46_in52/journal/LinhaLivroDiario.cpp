#include "reports_in46_in52/journal/LinhaLivroDiario.h"

#include "core/components/TEvCheckCNPJ.h"
#include "core/components/TEvCheckCPF.h"
#include "core/modules/funcoes.h"
#include "platform/sys/TextCodec.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

bool vazio(const QString &s) {
    return s.trimmed().isEmpty();
}

} // namespace

bool DocumentoValido(const QString &documento) {
    TEvCheckCPF cpf;
    cpf.SetCPF(documento);
    if (cpf.Valid())
        return true;
    TEvCheckCNPJ cnpj;
    cnpj.SetCNPJ(documento);
    return cnpj.Valid();
}

QString CorteCodigo(const QString &codigo, std::initializer_list<std::pair<int, int>> partes) {
    // Cut into one buffer: every journal line cuts its account and most its revenue.
    QString out;
    out.reserve(codigo.size() + qsizetype(partes.size()));
    bool primeira = true;
    for (const auto &[inicio, tamanho] : partes) {
        if (!primeira)
            out += u'.';
        primeira = false;
        out += QStringView(codigo).mid(inicio - 1, tamanho);
    }
    return out;
}

namespace {

// Whether a byte's character is white space to QString::trimmed(), so a blank field is told apart in
// its bytes exactly as in its text (the no-break space 0xA0 among them).
const std::array<bool, 256> &espacos() {
    static const std::array<bool, 256> tabela = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[size_t(b)] = vesko::text::fromWin1252(QByteArrayView(&c, 1)).at(0).isSpace();
        }
        return t;
    }();
    return tabela;
}

bool vazio(QByteArrayView s) {
    const std::array<bool, 256> &e = espacos();
    for (const char c : s)
        if (!e[static_cast<unsigned char>(c)])
            return false;
    return true;
}

// CorteCodigo of the code's bytes (one byte per character in Windows-1252), written at p; answers
// where it ends.
char *corta(char *p, QByteArrayView codigo, std::initializer_list<std::pair<int, int>> partes) {
    bool primeira = true;
    for (const auto &[inicio, tamanho] : partes) {
        if (!primeira)
            *p++ = '.';
        primeira = false;
        const qsizetype de = inicio - 1;
        if (de < codigo.size()) {
            const qsizetype n = std::min<qsizetype>(tamanho, codigo.size() - de);
            std::memcpy(p, codigo.data() + de, size_t(n));
            p += n;
        }
    }
    return p;
}

char *copia(char *p, QByteArrayView s) {
    if (!s.isEmpty())
        std::memcpy(p, s.data(), size_t(s.size()));
    return p + s.size();
}

// The text without its CR LF pairs, written at p.
char *semQuebras(char *p, QByteArrayView s) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '\r' && s[i + 1] == '\n') {
            p = copia(p, s.sliced(inicio, i - inicio));
            inicio = i + 2;
            ++i;
        }
    }
    return copia(p, s.sliced(inicio));
}

// The field's bytes from `campo` to `fim` as ArquivoIN52 cleans a field: each "|", CR, LF and CR LF
// pair one blank. Answers where the field now ends.
char *limpa(char *campo, char *fim) {
    char *r = campo;
    while (r < fim && *r != '|' && *r != '\r' && *r != '\n')
        ++r;
    char *w = r;
    for (; r < fim; ++r) {
        char c = *r;
        if (c == '|' || c == '\n') {
            c = ' ';
        } else if (c == '\r') {
            c = ' ';
            if (r + 1 < fim && r[1] == '\n')
                ++r;
        }
        *w++ = c;
    }
    return w;
}

} // namespace

void FormaLinhaDiario::Acrescenta(QByteArray &out, const LinhaDiarioBytes &l) {
    const QByteArray *credor = nullptr;
    if (!vazio(l.FORN_IDENT)) {
        const std::string_view documento(l.FORN_IDENT.data(), size_t(l.FORN_IDENT.size()));
        auto c = m_credores.find(documento);
        if (c == m_credores.end()) {
            const QString texto = vesko::text::fromWin1252(l.FORN_IDENT);
            c = m_credores
                    .emplace(std::string(documento),
                             DocumentoValido(texto) ? vesko::text::toWin1252(SomenteNumeros(texto)) : QByteArray())
                    .first;
        }
        credor = &c->second;
    }
    int ano = 0, mes = 0, dia = 0;
    l.DATAE.getDate(&ano, &mes, &dia);
    const bool dataComum = l.DATAE.isValid() && ano >= 1 && ano <= 9999;
    const QByteArray dataIncomum = dataComum ? QByteArray() : vesko::text::toWin1252(in52::CampoData(l.DATAE));
    m_valor.clear();
    AcrescentaValorExato(m_valor, l.Valor, 2); // CampoValorCalculado
    const bool caixa = l.BALCO.startsWith("1111101"); // cash carries no bank, agency or account

    // Room for the whole record: every text whole (cutting and cleaning only take bytes away), the
    // cuts' dots, the number, the date, the amount, the separators and the line end.
    const qsizetype maximo = l.UnidadeOrc.size() + 12 + l.BALCO.size() + 6 + 10 + dataIncomum.size() +
                             m_valor.size() + 1 + l.tipoArquivo.size() + l.NREMPENHO.size() +
                             (credor ? credor->size() : 0) + l.CDCATEC.size() + l.CODRE.size() + 6 + 1 +
                             l.BANCO.size() + l.AGENCIA.size() + 1 + l.DVAGENCIA.size() + l.CONTA_XML.size() + 1 +
                             l.DVCONTA_XML.size() + l.NDOC.size() + l.Historico.size() + 15 + 2;
    const qsizetype inicio = out.size();
    out.resize(inicio + maximo);
    char *const base = out.data() + inicio;
    char *p = base;
    // Each field is formed, then cleaned where it stands.
    char *campo = p;
    auto fecha = [&] {
        p = limpa(campo, p);
        *p++ = '|';
        campo = p;
    };
    p = copia(p, l.UnidadeOrc);
    fecha();
    p = std::to_chars(p, p + 12, l.NumControle).ptr;
    fecha();
    p = corta(p, l.BALCO, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}});
    fecha();
    if (dataComum) {
        const char data[10] = {char('0' + dia / 10),      char('0' + dia % 10),       '/',
                               char('0' + mes / 10),      char('0' + mes % 10),       '/',
                               char('0' + ano / 1000),    char('0' + ano / 100 % 10),
                               char('0' + ano / 10 % 10), char('0' + ano % 10)};
        p = copia(p, QByteArrayView(data, 10));
    } else {
        p = copia(p, dataIncomum);
    }
    fecha();
    for (const QChar c : std::as_const(m_valor)) // digits, sign and decimal comma
        *p++ = char(c.unicode());
    fecha();
    *p++ = l.TipoLancamento;
    fecha();
    p = copia(p, l.tipoArquivo);
    fecha();
    if (!vazio(l.NREMPENHO))
        p = copia(p, l.NREMPENHO);
    fecha();
    if (credor)
        p = copia(p, *credor);
    fecha();
    p = copia(p, l.CDCATEC);
    fecha();
    if (!vazio(l.CODRE) && !l.CODRE.startsWith("9999"))
        p = corta(p, l.CODRE, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
    fecha();
    if (caixa || vazio(l.BANCO))
        *p++ = '0';
    else
        p = copia(p, l.BANCO);
    fecha();
    if (!caixa && !vazio(l.AGENCIA)) {
        p = copia(p, l.AGENCIA);
        *p++ = '-';
        p = copia(p, l.DVAGENCIA);
    }
    fecha();
    if (!caixa && !vazio(l.CONTA_XML)) {
        p = copia(p, l.CONTA_XML);
        *p++ = '-';
        p = copia(p, l.DVCONTA_XML);
    }
    fecha();
    p = semQuebras(p, l.NDOC);
    fecha();
    p = semQuebras(p, l.Historico);
    p = limpa(campo, p);
    *p++ = '\r';
    *p++ = '\n';
    out.truncate(inicio + (p - base));
}

bool CodigoServeDeNomeDeArquivo(const QString &codigo) {
    if (vazio(codigo) || codigo.contains(QLatin1String("..")))
        return false;
    for (const QChar c : codigo) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString ArquivoDoGrupo() {
    return QStringLiteral("00-zadivagoverno_livro_diario.csv");
}

QString ArquivoDaUnidade(const QString &codigo) {
    return codigo + QStringLiteral("-livro_diario.csv");
}
