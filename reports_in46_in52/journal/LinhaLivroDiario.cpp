#include "reports_in46_in52/journal/LinhaLivroDiario.h"

#include "core/components/TEvCheckCNPJ.h"
#include "core/components/TEvCheckCPF.h"
#include "core/modules/funcoes.h"
#include "platform/sys/TextCodec.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <array>
#include <charconv>

namespace {

bool vazio(const QString &s) {
    return s.trimmed().isEmpty();
}

QString semQuebras(QString s) {
    return s.remove(QStringLiteral("\r\n"));
}

// The cash accounts (caixa) carry no bank, agency or account for the court.
bool contaCaixa(const QString &balco) {
    return balco.startsWith(QLatin1String("1111101"));
}

bool documentoValido(const QString &documento) {
    TEvCheckCPF cpf;
    cpf.SetCPF(documento);
    if (cpf.Valid())
        return true;
    TEvCheckCNPJ cnpj;
    cnpj.SetCNPJ(documento);
    return cnpj.Valid();
}

} // namespace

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

QStringList CamposDaLinha(const LinhaDiario &l) {
    const bool caixa = contaCaixa(l.BALCO);
    QString banco = QStringLiteral("0");
    QString agencia, conta;
    if (!caixa) {
        if (!vazio(l.BANCO))
            banco = l.BANCO;
        if (!vazio(l.AGENCIA))
            agencia = l.AGENCIA + u'-' + l.DVAGENCIA;
        if (!vazio(l.CONTA_XML))
            conta = l.CONTA_XML + u'-' + l.DVCONTA_XML;
    }
    QString receita;
    if (!vazio(l.CODRE) && !l.CODRE.startsWith(QLatin1String("9999")))
        receita = CorteCodigo(l.CODRE, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
    // The creditor's document as its digits, as the advances file (CAM06) writes it: a document stored
    // with its punctuation ("529.982.247-25") and the same one stored bare are one creditor.
    const QString credor =
        !vazio(l.FORN_IDENT) && documentoValido(l.FORN_IDENT) ? SomenteNumeros(l.FORN_IDENT) : QString();

    return {l.UnidadeOrc,
            QString::number(l.NumControle),
            CorteCodigo(l.BALCO, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}}),
            in52::CampoData(l.DATAE),
            in52::CampoValorCalculado(l.Valor),
            l.TipoLancamento,
            l.tipoArquivo,
            vazio(l.NREMPENHO) ? QString() : l.NREMPENHO,
            credor,
            l.CDCATEC,
            receita,
            banco,
            agencia,
            conta,
            semQuebras(l.NDOC),
            semQuebras(l.Historico)};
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

// CorteCodigo of the code's bytes (one byte per character in Windows-1252).
void corta(QByteArray &out, QByteArrayView codigo, std::initializer_list<std::pair<int, int>> partes) {
    bool primeira = true;
    for (const auto &[inicio, tamanho] : partes) {
        if (!primeira)
            out += '.';
        primeira = false;
        const qsizetype de = inicio - 1;
        if (de < codigo.size())
            out.append(codigo.data() + de, std::min<qsizetype>(tamanho, codigo.size() - de));
    }
}

// The text without its CR LF pairs (semQuebras), added at the end of out.
void acrescentaSemQuebras(QByteArray &out, QByteArrayView s) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '\r' && s[i + 1] == '\n') {
            out.append(s.data() + inicio, i - inicio);
            inicio = i + 2;
            ++i;
        }
    }
    out.append(s.data() + inicio, s.size() - inicio);
}

// The field's bytes from `inicio` to the end as ArquivoIN52 cleans a field: each "|", CR, LF and
// CR LF pair one blank.
void limpa(QByteArray &out, qsizetype inicio) {
    const qsizetype n = out.size();
    qsizetype r = inicio;
    while (r < n && out[r] != '|' && out[r] != '\r' && out[r] != '\n')
        ++r;
    if (r == n)
        return;
    char *p = out.data();
    qsizetype w = r;
    for (; r < n; ++r) {
        char c = p[r];
        if (c == '|' || c == '\n') {
            c = ' ';
        } else if (c == '\r') {
            c = ' ';
            if (r + 1 < n && p[r + 1] == '\n')
                ++r;
        }
        p[w++] = c;
    }
    out.truncate(w);
}

} // namespace

void FormaLinhaDiario::Acrescenta(QByteArray &out, const LinhaDiarioBytes &l) {
    // Each field is added as CamposDaLinha forms it, then cleaned where it stands.
    qsizetype campo = out.size();
    auto fecha = [&](bool ultimo = false) {
        limpa(out, campo);
        out.append(ultimo ? QByteArrayView("\r\n") : QByteArrayView("|"));
        campo = out.size();
    };
    const bool caixa = l.BALCO.startsWith("1111101");
    out.append(l.UnidadeOrc);
    fecha();
    char numero[16];
    out.append(numero, std::to_chars(numero, numero + sizeof numero, l.NumControle).ptr - numero);
    fecha();
    corta(out, l.BALCO, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}});
    fecha();
    int ano = 0, mes = 0, dia = 0;
    l.DATAE.getDate(&ano, &mes, &dia);
    if (l.DATAE.isValid() && ano >= 1 && ano <= 9999) {
        const char data[10] = {char('0' + dia / 10),       char('0' + dia % 10),     '/',
                               char('0' + mes / 10),       char('0' + mes % 10),     '/',
                               char('0' + ano / 1000),     char('0' + ano / 100 % 10),
                               char('0' + ano / 10 % 10),  char('0' + ano % 10)};
        out.append(data, 10);
    } else {
        vesko::text::appendWin1252(out, in52::CampoData(l.DATAE));
    }
    fecha();
    m_valor.clear();
    AcrescentaValorExato(m_valor, l.Valor, 2); // CampoValorCalculado
    vesko::text::appendWin1252(out, m_valor);
    fecha();
    out.append(l.TipoLancamento);
    fecha();
    out.append(l.tipoArquivo);
    fecha();
    if (!vazio(l.NREMPENHO))
        out.append(l.NREMPENHO);
    fecha();
    if (!vazio(l.FORN_IDENT)) {
        const std::string_view documento(l.FORN_IDENT.data(), size_t(l.FORN_IDENT.size()));
        auto c = m_credores.find(documento);
        if (c == m_credores.end()) {
            const QString texto = vesko::text::fromWin1252(l.FORN_IDENT);
            c = m_credores
                    .emplace(std::string(documento),
                             documentoValido(texto) ? vesko::text::toWin1252(SomenteNumeros(texto)) : QByteArray())
                    .first;
        }
        out += c->second;
    }
    fecha();
    out.append(l.CDCATEC);
    fecha();
    if (!vazio(l.CODRE) && !l.CODRE.startsWith("9999"))
        corta(out, l.CODRE, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
    fecha();
    if (caixa || vazio(l.BANCO))
        out += '0';
    else
        out.append(l.BANCO);
    fecha();
    if (!caixa && !vazio(l.AGENCIA)) {
        out.append(l.AGENCIA);
        out += '-';
        out.append(l.DVAGENCIA);
    }
    fecha();
    if (!caixa && !vazio(l.CONTA_XML)) {
        out.append(l.CONTA_XML);
        out += '-';
        out.append(l.DVCONTA_XML);
    }
    fecha();
    acrescentaSemQuebras(out, l.NDOC);
    fecha();
    acrescentaSemQuebras(out, l.Historico);
    fecha(true);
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
