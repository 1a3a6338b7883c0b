/*
 * Carries out the checks and log rows that record sources share through ContextoRegistros, and
 * keeps the table of sources by name. The checks report a missing value through rejeita, which
 * writes a log row and raises `rejeitado`; they answer false but stop nothing themselves, so a
 * caller can go on and gather further faults in the same run. Sources are registered before they
 * are looked up, and a lookup hands out a pointer into the table itself.
 */
#include "record_files/generator/FontesRegistros.h"

#include "record_files/file/ArquivoRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

#include "platform/db/Statement.h"

#include <QHash>

namespace {

// Built on first call, so a source registered during static initialisation finds the table ready
// whatever the order of the translation units.
QHash<QString, FonteRegistros> &registro() {
    static QHash<QString, FonteRegistros> r;
    return r;
}

} // namespace

void ContextoRegistros::fim(const QString &codigo, vesko::Currency valor) {
    arquivo.finaliza();
    dm.Conta(codigo, valor);
}

void ContextoRegistros::fimSemContar() {
    arquivo.finaliza();
}

void ContextoRegistros::log(const QString &arquivoLog, const QString &detalhe) {
    dm.Log(arquivoLog, detalhe);
}

// The flag is only raised here and no method of the context lowers it: one rejection holds for the
// rest of the context's life.
void ContextoRegistros::rejeita(const QString &arquivoLog, const dadosdespesa::Erro &erro) {
    log(arquivoLog, erro);
    rejeitado = true;
}

void ContextoRegistros::log(const QString &arquivoLog, const dadosdespesa::Erro &erro) {
    dm.Log(arquivoLog, erro.ERRO + QStringLiteral(". ") + erro.SOLUCAO);
}

// Only NULL counts as missing; blank text passes and is left to exigeCodigo. With two of three
// values NULL, two rows are logged and the answer is false; an empty list answers true.
bool ContextoRegistros::exige(const LinhaRegistro &linha, const QString &registro,
                              const QList<ValorExigido> &exigidos) {
    bool completo = true;
    for (const ValorExigido &v : exigidos) {
        if (!linha.nulo(v.coluna))
            continue;
        rejeita(registro, {v.descricao + QStringLiteral(" não informado"), v.SOLUCAO});
        completo = false;
    }
    return completo;
}

// The first NULL hands the whole list to the other overload, which starts again from the top, so
// the name is formed at most once per row.
bool ContextoRegistros::exige(const LinhaRegistro &linha, const std::function<QString()> &registro,
                              const QList<ValorExigido> &exigidos) {
    for (const ValorExigido &v : exigidos)
        if (linha.nulo(v.coluna))
            return exige(linha, registro(), exigidos);
    return true;
}

// Trimming serves the test alone. `exigido.coluna` is not read, which is why exigeContaBancaria
// can leave it empty.
bool ContextoRegistros::exigeCodigo(const QString &registro, const QString &codigo, const ValorExigido &exigido) {
    if (!codigo.trimmed().isEmpty())
        return true;
    rejeita(registro, {exigido.descricao + QStringLiteral(" não informado"), exigido.SOLUCAO});
    return false;
}

bool ContextoRegistros::exigeContaBancaria(const QString &registro, const LinhaRegistro &linha, const ContaExigida &conta) {
    // True here means there is nothing to name, not that an account was found.
    if (linha.nulo(conta.chave))
        return true;
    const QString banco = linha.texto(conta.banco);
    // Without the bank, cash cannot be told from an account, so branch and number are not asked
    // for.
    if (!exigeCodigo(registro, banco,
                     {QString(), QStringLiteral("Banco da conta bancária") + conta.qual + QStringLiteral(" (BANCO)"),
                      conta.solucao}))
        return false;
    if (banco.trimmed() == QLatin1String("000"))
        return true;
    bool completa = exigeCodigo(registro, linha.texto(conta.agencia),
                                {QString(), QStringLiteral("Agência da conta bancária") + conta.qual + QStringLiteral(" (") +
                                                conta.nomeAgencia + u')',
                                 conta.solucao});
    // `&=` evaluates the call even when the branch is missing, so both gaps are logged in one run;
    // `&&` would hide the second.
    completa &= exigeCodigo(registro, linha.texto(conta.numero),
                            {QString(), QStringLiteral("Número da conta bancária") + conta.qual + QStringLiteral(" (") + conta.nomeNumero + u')',
                             conta.solucao});
    return completa;
}

bool ContextoRegistros::exigeCodigoEntidade(const QString &registro, int entidade, const QString &codigo,
                                            const QString &coluna) {
    if (!codigo.trimmed().isEmpty())
        return true;
    // The column is part of the key, as in "CODAUDESP|12", so one entity lacking two codes is
    // named once for each.
    const QString chave = coluna + u'|' + QString::number(entidade);
    // Still false, but with no new row: the first time already raised `rejeitado`.
    if (entidadesSemCodigo.contains(chave))
        return false;
    entidadesSemCodigo.insert(chave);
    rejeita(registro, {QStringLiteral("Código da Entidade TCE (") + coluna + QStringLiteral(") da entidade ") +
                           QString::number(entidade) +
                           QStringLiteral(" não informado"),
                       QStringLiteral("Completar o campo Código da Entidade TCE no Zadiva > Cad.Auxiliares > Entidades Contábeis.")});
    return false;
}

void ContextoRegistros::exigeLigacoes(const QList<LigacaoExigida> &ligacoes, bool daExecucao) {
    for (const LigacaoExigida &l : ligacoes) {
        if (l.daExecucao != daExecucao)
            continue;
        // Each text names only some of the four parameters, so the statement's own list decides
        // which are bound; a text without :COD never receives the entity.
        const QStringList nomes = consultas.descreve(l.sql).parameterNames();
        ParametrosRegistro p;
        const auto poe = [&](const QString &nome, const vesko::db::Value &valor) {
            if (nomes.contains(nome))
                p.add(nome, valor);
        };
        poe(QStringLiteral("COD"), entidade);
        poe(QStringLiteral("DATAINI"), dtIni);
        poe(QStringLiteral("DATAFIM"), dtFim);
        poe(QStringLiteral("EXERCICIO"), exercicio);
        LinhaRegistro &linhas = consultas.abre(l.sql, p);
        while (linhas.proxima())
            rejeita(l.rotulo + linhas.texto(QStringLiteral("NOME")), l.erro);
    }
}

LinhaRegistro &ContextoRegistros::filhos(const FilhosRegistro &f, const QList<vesko::db::Value> &chave,
                                         const ParametrosRegistro &porLinha) {
    return leitoresFilhos->de(*this, f, chave, porLinha);
}

// Asking also records the key, so a second call for the same record answers false: ask once and
// keep the answer.
bool ContextoRegistros::primeiraVez(int tipo, const QString &chave) {
    return chavesEscritas.insere(tipo, chave);
}

// A name registered again replaces the earlier source.
void registraFonteRegistros(const QString &nome, FonteRegistros fonte) {
    registro().insert(nome, std::move(fonte));
}

// The pointer is good only while the table stays unchanged: a later registration may move the
// entry, and removeFontesRegistros destroys it.
const FonteRegistros *fonteRegistros(const QString &nome) {
    auto it = registro().constFind(nome);
    return it == registro().constEnd() ? nullptr : &*it;
}

QStringList fontesRegistradas() {
    // A hash gives its keys in no fixed order; sorting makes the list repeatable.
    QStringList nomes = registro().keys();
    nomes.sort();
    return nomes;
}

void removeFontesRegistros() {
    registro().clear();
}
