#include "sinc/layouts/revenue/GeraBalancete.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/TextCodec.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincXmlFile.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

namespace {

const QStringList kOrdem2025{"ano_restos_pagar",     "atributo_superavit",
                             "cod_acompanhamento",   "cod_conta_contabil",
                             "cod_natureza_receita", "cod_natureza_despesa_completo",
                             "divida_consolidada",   "fonte_recurso",
                             "funcao_subfuncao",     "mes",
                             "poder_orgao",          "saldo_final",
                             "saldo_inicial"};
const QStringList kOrdemAte2024{"mes",
                                "cod_conta_contabil",
                                "poder_orgao",
                                "atributo_superavit",
                                "divida_consolidada",
                                "fonte_recurso",
                                "cod_acompanhamento",
                                "cod_natureza_receita",
                                "cod_natureza_despesa_completo",
                                "funcao_subfuncao",
                                "ano_restos_pagar",
                                "saldo_inicial",
                                "saldo_final"};

using Texto = std::optional<QByteArray>;
using Vista = std::optional<QByteArrayView>;
using S = SaldosDoBalancete;

QByteArrayView semBrancos(QByteArrayView b) {
    while (!b.isEmpty() && b.back() == ' ')
        b.chop(1);
    return b;
}
Vista vista(const Texto &t) {
    return t ? Vista(QByteArrayView(*t)) : std::nullopt;
}
// The engine's equality of a text with a literal: blanks at the right do not count; NULL equals
// nothing.
bool igual(Vista t, QByteArrayView literal) {
    return t && semBrancos(*t) == literal;
}
// A code as the suite holds it, without the blanks around it: a code padded with blanks is the same
// code, and a blank one is none.
Vista codigo(Vista t) {
    if (!t)
        return std::nullopt;
    QByteArrayView b = semBrancos(*t);
    while (!b.isEmpty() && b.front() == ' ')
        b = b.sliced(1);
    return b.isEmpty() ? Vista() : Vista(b);
}
Vista primeiro(Vista a, Vista b) {
    return a ? a : b;
}
// The engine's || : NULL when either side is; the text made in `onde`.
Vista junta(Vista a, Vista b, QByteArray &onde) {
    if (!a || !b)
        return std::nullopt;
    onde.resize(0); // its room kept for the next line's
    onde.append(*a).append(*b);
    return QByteArrayView(onde);
}
// SUBSTRING(t FROM inicio FOR n) and RIGHT(t, n), a character being a byte of the journal's code page.
Vista trecho(Vista t, qsizetype inicio, qsizetype n) {
    if (!t)
        return std::nullopt;
    const qsizetype desde = std::min(inicio - 1, t->size());
    return t->sliced(desde, std::min(n, t->size() - desde));
}
Vista direita(Vista t, qsizetype n) {
    return t ? Vista(t->last(std::min(n, t->size()))) : std::nullopt;
}

// The journal lines of the listed entities up to the last month's end as stored (no join, no
// grouping, no order), in the columns SaldosDoBalancete sums; without a test of the line's entity
// when no marks are given (the list holds every entity, and the attributes leave out the lines of
// none): the test of a ten-entity list cost the engine a sixth of the lines' read. The engine's
// cost of a line grows with its columns, so the two its attributes only read joined come joined
// (each without its blanks, a blank one none: the court's code is the two codes whole, never one).
QString linhas(int ultimoMes, const QString &entidades, bool semValor) {
    return QStringLiteral("SELECT M.BALCO, M.UG, M.DATAE, M.IE, M.DEBIT, M.CREDI, M.ISF, M.DIVIDACONSOLIDADA,"
                          " M.FONTE_STN, M.FONINDUSO, M.FONGRUPO, M.COMPFR_STN, M.CODRE, M.CDCATEC_STN,"
                          " NULLIF(TRIM(M.CDFUNCAO), '') || NULLIF(TRIM(M.CDSUBFUNCAO), ''), M.ANO_DOC%1 FROM CONDIA_TCE M"
                          // + 0: the lines are found by their date alone; the entities' index walked
                          // as well read the index of the whole journal once more for each entity.
                          " WHERE %2%3")
        .arg(semValor ? QStringLiteral(", M.PK_CONDIA_TCE") : QString())
        .arg(entidades.isEmpty() ? QString() : QStringLiteral("M.UG + 0 IN %1 AND ").arg(entidades))
        // Those of one account lacking a side or their kind, found by the accounts' index.
        .arg(semValor ? QStringLiteral("M.BALCO = :CONTA AND M.DATAE + 0 <= :FIM%1 AND (M.DEBIT IS NULL OR M.CREDI"
                                       " IS NULL OR M.IE IS NULL)")
                            .arg(ultimoMes)
                      : QStringLiteral("M.DATAE <= :FIM%1").arg(ultimoMes));
}

// The court's chart as the trial balance reads it, once per run rather than for every line: per
// account (its code without the blanks at its right, as the journal's lines join it), the first row
// (smallest key) of CONPLA_TCE and, from 2024, of CONPLA_TCE_MATRIZ; and per entity, the
// balance-matrix code of each of its rows (an entity stored twice counts its lines twice, as the
// join to TABEMPRESA always has).
struct Plano {
    struct Conta {
        bool temP = false, temX = false;
        Texto D_C, IDENTIFICADOR_SUP_FINAN, ISF_MATRIZ;
        std::optional<qint64> TAG, TIPO;
        Texto tipoInvalido; // a matrix type that is no number, as stored
    };
    QHash<QByteArray, Conta> contas;
    QHash<qint64, QList<Texto>> entidades;
    bool todas = true; // the list holds every entity of TABEMPRESA

    Conta *conta(QByteArrayView balco) {
        const QByteArrayView codigo = semBrancos(balco);
        const auto it = contas.find(QByteArray::fromRawData(codigo.data(), codigo.size()));
        return it == contas.end() ? nullptr : &*it;
    }
};

Texto textoDe(const vesko::db::Statement &st, int coluna) {
    if (st.isNull(coluna))
        return std::nullopt;
    QByteArrayView b;
    return st.bytesWin1252(coluna, b) ? Texto(b.toByteArray()) : Texto(vesko::text::toWin1252(st.value(coluna).toString()));
}

// Whether a chart table's row (its account code and key) is its account's first so far: the smallest
// key among the rows of the account's code without the blanks at its right, as the engine's equality
// of the codes takes them; a row without code is no account's.
bool primeiraDaConta(const Texto &balco, qint64 chave, QHash<QByteArray, qint64> &chaves) {
    if (!balco)
        return false;
    const QByteArray conta = semBrancos(*balco).toByteArray();
    const auto it = chaves.find(conta);
    if (it != chaves.end() && *it <= chave)
        return false;
    chaves.insert(conta, chave);
    return true;
}

// The matrix's first row per account, read whole, its type as the number the engine makes of the
// text without its blanks ("4." is 4); a blank type is none, and one that is no number is kept as
// stored, to be named where a line's account has it rather than stop the run.
void leMatriz(vesko::db::Transaction &tr, Plano &plano) {
    QHash<QByteArray, qint64> chaves;
    vesko::db::Statement st(
        tr, QStringLiteral("SELECT X.BALCO, X.TIPO_MATRIZ, X.ISF, X.PK_CONPLA_TCE_MATRIZ FROM CONPLA_TCE_MATRIZ X"));
    st.execute();
    while (st.fetch()) {
        const Texto balco = textoDe(st, 0);
        if (!primeiraDaConta(balco, st.value(3).toInt64(), chaves))
            continue;
        Plano::Conta &c = plano.contas[semBrancos(*balco).toByteArray()];
        c.temX = true;
        c.ISF_MATRIZ = textoDe(st, 2);
        c.TIPO.reset();
        c.tipoInvalido.reset();
        const Texto tipo = textoDe(st, 1);
        const Vista texto = codigo(vista(tipo));
        if (!texto)
            continue;
        bool numero = false;
        const QByteArray t = texto->toByteArray();
        const qint64 inteiro = t.toLongLong(&numero);
        if (numero) {
            c.TIPO = inteiro;
            continue;
        }
        const double decimal = t.toDouble(&numero);
        if (numero && std::abs(decimal) < 2e9)
            c.TIPO = qint64(std::llround(decimal));
        else
            c.tipoInvalido = tipo;
    }
}

void lePlano(vesko::db::Attachment &db, bool matriz, const QStringList &entidades, Plano &plano) {
    vesko::db::Transaction tr(db, vesko::db::Transaction::Mode::ReadOnly);
    {
        QSet<qint64> listadas;
        for (const QString &e : entidades) {
            bool numero = false;
            const qint64 codigo = e.trimmed().toLongLong(&numero);
            if (numero)
                listadas.insert(codigo);
            else
                plano.todas = false; // a code the engine compares in its own way: the list tested there
        }
        vesko::db::Statement st(tr, QStringLiteral("SELECT E.EMPRESA, E.CONTA_MATRIZ FROM TABEMPRESA E"));
        st.execute();
        while (st.fetch()) {
            if (st.isNull(0))
                continue; // joins no line
            const qint64 codigo = st.value(0).toInt64();
            if (listadas.contains(codigo))
                plano.entidades[codigo].append(textoDe(st, 1));
            else
                plano.todas = false;
        }
    }
    // Each chart table read whole, its first row per account kept here: a lookup of the account's
    // smallest key for every row cost the engine more than the rows themselves.
    {
        QHash<QByteArray, qint64> chaves;
        vesko::db::Statement st(tr, QStringLiteral("SELECT P.BALCO, P.D_C, P.IDENTIFICADOR_SUP_FINAN, P.TAG,"
                                                   " P.PK_CONPLA_TCE FROM CONPLA_TCE P"));
        st.execute();
        while (st.fetch()) {
            const Texto balco = textoDe(st, 0);
            if (!primeiraDaConta(balco, st.value(4).toInt64(), chaves))
                continue;
            Plano::Conta &c = plano.contas[semBrancos(*balco).toByteArray()];
            c.temP = true;
            c.D_C = textoDe(st, 1);
            c.IDENTIFICADOR_SUP_FINAN = textoDe(st, 2);
            c.TAG = st.isNull(3) ? std::nullopt : std::optional<qint64>(st.value(3).toInt64());
        }
    }
    if (matriz)
        leMatriz(tr, plano);
    tr.commit();
}

// The texts a line's combinations make of its own (the source without its dots, the codes joined),
// kept for one line at a time.
struct Feitos {
    QByteArray fr, nr;
};

// What a combination lacks that the court needs of it, as the row naming it says (empty: nothing):
// the account's type, or an attribute its type carries that no source of the line holds. The court
// takes no record of such an account without it, and one under the other attributes alone would
// move the line's balance to another combination.
template <typename Em>
QString faltaDe(bool a2023, const Plano::Conta &k, std::optional<qint64> T, const S::Combinacao &r, const Em &em) {
    if (a2023 ? k.temP && !T : k.temX && !T)
        return k.tipoInvalido ? QStringLiteral("Informação complementar inválida: tipo da matriz da conta"
                                               " (CONPLA_TCE_MATRIZ.TIPO_MATRIZ) \"%1\"")
                                    .arg(vesko::text::fromWin1252(*k.tipoInvalido))
                              : GeraBalancete::AtributoAusente(a2023 ? u"TAG" : u"TIPO_MATRIZ");
    if (!T)
        return {};
    const std::pair<bool, const char16_t *> atributos[] = {
        {em({2, 3, 4, 8}) && !r.textos[S::FP], u"FP"}, {em({4, 5, 6, 7, 8, 9}) && !r.textos[S::FR], u"FR"},
        {em({6}) && !r.textos[S::NR], u"NR"},          {em({7, 9}) && !r.textos[S::ND], u"ND"},
        {em({7, 9}) && !r.textos[S::FS], u"FS"},       {em({9}) && !r.ai, u"AI"},
    };
    for (const auto &[falta, atributo] : atributos)
        if (falta)
            return GeraBalancete::AtributoAusente(atributo);
    return {};
}

// A line's account and attribute combination, by the account's matrix type T (the matrix's
// TIPO_MATRIZ from 2024, the chart's TAG in 2023): the attributes each type carries, NULL the others.
// Each source is read as a code (codigo): padded, the same code; blank, none, so that it takes the
// next source or the default its attribute has, or is named.
void atributos(int ano, Plano &plano, const S::Linha &l, Feitos &feitos, std::vector<S::Combinacao> &saida) {
    const auto entidade = plano.entidades.constFind(l.ug);
    if (entidade == plano.entidades.constEnd())
        return;
    const bool a2023 = ano == 2023;
    const Plano::Conta *c = plano.conta(l.balco);
    const Plano::Conta semConta;
    const Plano::Conta &k = c ? *c : semConta;
    const std::optional<qint64> T = a2023 ? (k.temP ? k.TAG : std::nullopt) : (k.temX ? k.TIPO : std::nullopt);
    const int tipo = int(T.value_or(0));
    const auto em = [&](std::initializer_list<int> tipos) {
        return T && std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
    };
    const auto fonte = [&](S::Fonte f) { return codigo(l.fontes[f]); };
    S::Combinacao r;
    r.textos[S::BALCO] = l.balco;
    if (em({2, 3, 4, 8}))
        r.textos[S::FP] = a2023 ? primeiro(codigo(vista(k.IDENTIFICADOR_SUP_FINAN)), fonte(S::ISF))
                                : primeiro(fonte(S::ISF), primeiro(codigo(vista(k.ISF_MATRIZ)),
                                                                   codigo(vista(k.IDENTIFICADOR_SUP_FINAN))));
    if (em({3, 8}))
        r.textos[S::DC] = primeiro(fonte(S::DIVIDACONSOLIDADA), QByteArrayView("1"));
    if (em({4, 5, 6, 7, 8, 9})) {
        const Vista stn = fonte(S::FONTE_STN), uso = fonte(S::FONINDUSO), grupo = fonte(S::FONGRUPO);
        if (a2023) {
            r.textos[S::FR] = junta(primeiro(uso, trecho(stn, 1, 1)), grupo && grupo->size() == 3 ? grupo : direita(stn, 3),
                                    feitos.fr);
        } else if (stn) {
            feitos.fr.resize(0);
            for (const char ch : *stn)
                if (ch != '.')
                    feitos.fr.append(ch);
            r.textos[S::FR] = QByteArrayView(feitos.fr);
        } else if (uso || grupo) {
            // The source's use and group with the defaults of either; a line holding neither (nor the
            // source whole) has no source, which no default stands for.
            r.textos[S::FR] = junta(igual(primeiro(uso, QByteArrayView("0")), "0") ? Vista(QByteArrayView("1")) : uso,
                                    igual(primeiro(grupo, QByteArrayView("0")), "0") ? Vista(QByteArrayView("500")) : grupo,
                                    feitos.fr);
        }
    }
    if (em({4, 5, 6, 7, 9}))
        r.textos[S::CO] = primeiro(fonte(S::COMPFR_STN), QByteArrayView("0"));
    if (em({6})) {
        const Vista codre = fonte(S::CODRE), inicial = trecho(codre, 1, 1);
        r.textos[S::NR] = igual(inicial, "7")   ? junta(QByteArrayView("1"), trecho(codre, 2, 10), feitos.nr)
                          : igual(inicial, "8") ? junta(QByteArrayView("2"), trecho(codre, 2, 10), feitos.nr)
                                                : codre;
    }
    if (em({7, 9})) {
        r.textos[S::ND] = fonte(S::CDCATEC_STN);
        r.textos[S::FS] = fonte(S::FUNCAO_SUBFUNCAO);
    }
    if (em({9}))
        r.ai = l.anoDoc;
    // The balance in the account's nature; an account without one by its class.
    const bool devedora = k.temP && igual(vista(k.D_C), "D")   ? true
                          : k.temP && igual(vista(k.D_C), "C") ? false
                                                              : !l.balco.isEmpty() && (l.balco[0] == '1' || l.balco[0] == '3' ||
                                                                                       l.balco[0] == '5' || l.balco[0] == '7');
    r.sinal = devedora ? 1 : -1;
    if (!k.temP)
        r.semConta = QStringLiteral("CONPLA_TCE");
    else if (!a2023 && !k.temX)
        r.semConta = QStringLiteral("CONPLA_TCE_MATRIZ");
    else
        r.falta = faltaDe(a2023, k, T, r, em);
    for (const Texto &po : *entidade) {
        r.textos[S::PO] = codigo(vista(po));
        saida.push_back(r);
    }
}

} // namespace

GeraBalancete::GeraBalancete(vesko::data::TFDConnection &conexao, int ano) : m_conexao(conexao), m_ano(ano) {
    IndiceAnoSinc(ano);
}

QString GeraBalancete::ContaForaDoPlano(bool matriz) {
    // Trimmed: the two names as literals are padded to the longer one.
    return matriz ? QStringLiteral("TRIM(CASE WHEN P.PK_CONPLA_TCE IS NULL THEN 'CONPLA_TCE' WHEN X.PK_CONPLA_TCE_MATRIZ"
                                   " IS NULL THEN 'CONPLA_TCE_MATRIZ' END)")
                  : QStringLiteral("CASE WHEN P.PK_CONPLA_TCE IS NULL THEN 'CONPLA_TCE' END");
}

bool GeraBalancete::VerificaContaDoPlano(SincWriterShell &shell, int SEQ, const QString &conta,
                                         const QString &tabela) {
    if (tabela.isEmpty())
        return false;
    shell.AdicionaErro(SEQ, QStringLiteral("BALANCETE"), QStringLiteral("Conta ") + conta,
                       QStringLiteral("Conta do lançamento contábil não encontrada no plano de contas do Tribunal (") +
                           tabela + QStringLiteral("): ") + conta,
                       QStringLiteral("Cadastre a conta no plano de contas do Tribunal no módulo LC 101, Matriz Saldos,"
                                      " ou corrija a conta dos lançamentos"));
    shell.RejeitaArquivo();
    return true;
}

QString GeraBalancete::AtributoAusente(QStringView atributo) {
    static const QHash<QString, QString> textos{
        {QStringLiteral("TAG"), QStringLiteral("tipo da informação complementar da conta (CONPLA_TCE.TAG)")},
        {QStringLiteral("TIPO_MATRIZ"), QStringLiteral("tipo da matriz da conta (CONPLA_TCE_MATRIZ.TIPO_MATRIZ)")},
        {QStringLiteral("FP"), QStringLiteral("atributo de superávit financeiro (ISF, IDENTIFICADOR_SUP_FINAN)")},
        {QStringLiteral("DC"), QStringLiteral("dívida consolidada (DIVIDACONSOLIDADA)")},
        {QStringLiteral("FR"), QStringLiteral("fonte de recursos (FONTE_STN, FONINDUSO, FONGRUPO)")},
        {QStringLiteral("NR"), QStringLiteral("natureza da receita (CODRE)")},
        {QStringLiteral("ND"), QStringLiteral("natureza da despesa (CDCATEC_STN)")},
        {QStringLiteral("FS"), QStringLiteral("função e subfunção (CDFUNCAO, CDSUBFUNCAO)")},
        {QStringLiteral("AI"), QStringLiteral("ano do documento (ANO_DOC)")},
    };
    const QString nome = atributo.trimmed().toString();
    return QStringLiteral("Informação complementar não informada: ") + textos.value(nome, nome);
}

void GeraBalancete::VerificaAtributos(SincWriterShell &shell, int SEQ, const QString &conta, const QString &falta) {
    if (falta.isEmpty())
        return;
    // One row per account and missing information (the columns it names), not one per account: a
    // second one missing is said too.
    const QString colunas = falta.section(u'(', 1).section(u')', 0, 0);
    shell.AdicionaErro(SEQ, QStringLiteral("BALANCETE"), QStringLiteral("Conta %1 / %2").arg(conta, colunas), falta,
                       QStringLiteral("Complete no módulo LC 101, Matriz Saldos, o plano de contas do Tribunal ou os"
                                      " lançamentos da conta"));
    shell.RejeitaArquivo();
}

void GeraBalancete::LancamentoIncompleto(SincWriterShell &shell, int SEQ, const QString &chave, qint64 outros) {
    shell.ValorAusente(SEQ, QStringLiteral("BALANCETE"),
                       QStringLiteral("Lançamento ") + chave +
                           (outros > 0 ? QStringLiteral(" e mais %1").arg(outros) : QString()),
                       QStringLiteral("Débito, crédito ou tipo do lançamento contábil (DEBIT, CREDI, IE)"),
                       QStringLiteral("Informe o débito, o crédito e o tipo do lançamento no módulo Contabilidade"));
}

QString GeraBalancete::Sql(int ultimoMes, const QString &marcasEntidades, bool semValor) {
    return linhas(ultimoMes, marcasEntidades, semValor);
}

void GeraBalancete::LeSaldos(vesko::db::Attachment &db, int ano, int exercicio, int primeiroMes, int ultimoMes,
                             const QStringList &entidades, SaldosDoBalancete &saldos) {
    const QDate fim = QDate(exercicio, ultimoMes, 1).addMonths(1).addDays(-1);
    Plano plano;
    lePlano(db, ano != 2023, entidades, plano);
    SincParametros valores;
    const QString marcas = plano.todas ? QString() : valores.lista(QStringLiteral("E"), entidades);
    valores.add(QStringLiteral("FIM%1").arg(ultimoMes), fim);
    Feitos feitos;
    saldos.Abre(db, Sql(ultimoMes, marcas, false), Sql(ultimoMes, marcas, true), valores, exercicio, primeiroMes, ultimoMes - primeiroMes + 1,
                [&](const S::Linha &l, std::vector<S::Combinacao> &saida) { atributos(ano, plano, l, feitos, saida); });
}

SincSelection &GeraBalancete::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    // A consolidated run lists every entity, so the list always applies.
    QStringList entidades;
    for (const SincEntity &e : run.entidades)
        entidades << e.EMPRESA;
    LeSaldos(m_conexao.attachment(), m_ano, run.exercicio.toInt(), run.periodo.inicio.month(), run.periodo.fim.month(),
             entidades, m_saldos);
    return m_saldos;
}

void GeraBalancete::SelecaoVazia(SincWriterShell &shell) {
    // No journal line in either month: the file is kept with its bare frame.
    shell.GravaMolduraVazia(*this);
}

void GeraBalancete::GravaRegistro(SincWriterShell &shell) {
    using S = SaldosDoBalancete;
    const S &q = m_saldos;
    const bool a2023 = m_ano == 2023;
    // The court's balance reports the accounts of its chart (and from 2024 of its matrix): the lines
    // of an account it does not hold (or of none, the line's account blank) give no record, and a
    // balance without them would misstate the entity's accounts, so the row says which account to
    // register and the file is refused.
    if (VerificaContaDoPlano(shell, 18, q.texto(S::BALCO), q.semConta()))
        return;
    if (q.nulo(S::PO)) {
        shell.AdicionaErro(
            18, QStringLiteral("BALANCETE"), QString(), QStringLiteral("PODER/ORGAO INVALIDO"),
            QStringLiteral("Módulo LC 101, Matriz Saldos, Gerador, Opções - Relacionamento Matriz "
                           "(DePara), PO!"));
        shell.RejeitaArquivo();
    }
    if (const std::optional<qint64> semValor = q.semValor())
        LancamentoIncompleto(shell, 18, QString::number(*semValor));
    // Remainders older than the court still follows are left out.
    if (!a2023 && q.ai()) {
        const int limite = m_ano == 2024 ? 2019 : shell.run().exercicio.toInt() - 5;
        if (*q.ai() < limite)
            return;
    }
    // A record the court needs an attribute of, or the account's type, that the suite lacks.
    VerificaAtributos(shell, 18, q.texto(S::BALCO), q.falta());
    SincRegistro r;
    const auto opcional = [&](const char *elemento, S::Coluna coluna) {
        if (!q.nulo(coluna))
            r.define(QLatin1String(elemento), q.texto(coluna));
    };
    if (q.ai())
        r.define("ano_restos_pagar", QString::number(*q.ai()));
    if (!q.nulo(S::FP))
        r.define("atributo_superavit", SeEntao(q.texto(S::FP) == u"F", QStringLiteral("1"), QStringLiteral("2")));
    if (!q.nulo(S::CO)) {
        const QString &co = q.texto(S::CO);
        r.define("cod_acompanhamento", co == u"0" ? QString() : co);
    }
    r.define("cod_conta_contabil", FormataCodigo(q.texto(S::BALCO), 9));
    opcional("cod_natureza_receita", S::NR);
    opcional("cod_natureza_despesa_completo", S::ND);
    opcional("divida_consolidada", S::DC);
    opcional("fonte_recurso", S::FR);
    opcional("funcao_subfuncao", S::FS);
    r.define("mes", QString::number(q.mes()));
    r.define("poder_orgao", a2023 ? q.texto(S::PO) : FormataCodigo(q.texto(S::PO), 5));
    r.define("saldo_final", SincFormato::valorAbsoluto(q.atual()));
    r.define("saldo_inicial", SincFormato::valorAbsoluto(q.inicial()));
    r.grava(shell, u"balancete", m_ano >= 2025 ? kOrdem2025 : kOrdemAte2024);
}
