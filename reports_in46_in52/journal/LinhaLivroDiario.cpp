#include "reports_in46_in52/journal/LinhaLivroDiario.h"

#include "core/components/TEvCheckCNPJ.h"
#include "core/components/TEvCheckCPF.h"
#include "core/modules/funcoes.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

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
