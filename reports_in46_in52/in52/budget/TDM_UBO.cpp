#include "reports_in46_in52/in52/budget/TDM_UBO.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "reports_in09/common/PrimeiroCadastro.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <memory>
#include <vector>

using vesko::Currency;
using vesko::db::Statement;
using vesko::db::Transaction;

namespace {

// The entity filter: the allocation's entity, bound. The revenue levels reach it through RECDIS (R),
// the expense statements through DESDIS (D).
const QString kEntidadeReceita = QStringLiteral(" AND R.EMPRESA = :EMPRESA");
const QString kEntidadeDespesa = QStringLiteral(" AND D.EMPRESA = :EMPRESA");
// An expense allocation is known by its FICHA; the suite keeps no key on it, so one stored twice is
// two rows: every statement reads the first of them only (its amounts would count twice). Part of
// every expense statement's allocation condition, with the entity's.
const QString kAlocacaoUnica =
    QStringLiteral(" AND ") + PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("D"), QStringLiteral("FICHA"));

// BO01: each of the seven levels of the revenue natures over the period, grouped by the level's code
// and title; levels of the "95" natures are left out. Joined into one union without duplicates,
// ordered as the union sorts it. The accounting database's RECEITA_NIVEL gives a revenue allocation
// once per row stored under its FICHA: its rows alike are one (they carry the FICHA), and the
// allocation's first row gives its entity.
QString consultaBO01(const QString &filtro) {
    QStringList niveis;
    for (int k = 1; k <= 7; ++k)
        niveis << QStringLiteral("SELECT SUBSTRING(REPLACE(N.N%1, '.', '') FROM 1 FOR 8) AS NIVEL, N.NOME%1 AS NOME, "
                                 "SUM(N.ORCADA_ATUAL) AS PREVISTO, SUM(N.MES) AS MES, SUM(N.TOTOR) AS PREV_ATUAL, "
                                 "SUM(N.ATUAL) AS ATUAL, SUM(N.DIF_MAIS) AS DIFMAIS, SUM(N.DIF_MENOS) AS DIFMENOS "
                                 "FROM (SELECT DISTINCT * FROM RECEITA_NIVEL(:INICIO, :FIM)) N LEFT JOIN %3 "
                                 "WHERE N.N%1 IS NOT NULL AND NOT (N.N%1 STARTING WITH '95')%2 "
                                 "GROUP BY N.N%1, N.NOME%1")
                      .arg(k)
                      .arg(filtro, PrimeiroCadastro(QStringLiteral("RECDIS"), QStringLiteral("R"),
                                                          QStringLiteral("FICHA"), QStringLiteral("N.FICHA")));
    return niveis.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2");
}

// A category's row in TABCATEC: the suite keeps no key on the code, so one stored twice has two
// rows, and a line joins the first (its lowest key), never each, which would count it twice.
QString categoria(const QString &t, const QString &codigo) {
    return QStringLiteral("TABCATEC %1 ON %1.PK_TABCATEC = (SELECT MIN(%1X.PK_TABCATEC) FROM TABCATEC %1X "
                          "WHERE %1X.CATEC = %2)")
        .arg(t, codigo);
}

// BO02: the categories of the expense allocations with their initial allocation.
const QString kCategoriasBO02 =
    QStringLiteral("SELECT D.CATEC, SUM(D.DOTAC) AS \"SUM\", T.NOME FROM DESDIS D JOIN ") +
    categoria(QStringLiteral("T"), QStringLiteral("D.CATEC")) +
    QStringLiteral(" WHERE D.CATEC IS NOT NULL%1 GROUP BY D.CATEC, T.NOME ORDER BY D.CATEC");
// A category's allocations by LIKE, which reads trailing blanks as characters: both sides trimmed,
// so an allocation whose category the suite stored blank-padded still counts with its category.
// What each category committed, leaving out the 'RD' commitments and those that point at one; what
// was liquidated, paid and added by credits; over the whole year.
const QString kEmpenhadoBO02 =
    QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "WHERE TRIM(D.CATEC) LIKE TRIM(CAST(:CATEC AS VARCHAR(20)))%1 AND COALESCE(E.TPEM, '') <> 'RD' "
                   "AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = COALESCE(E.PKEMPA, 0) AND A.TPEM = 'RD')");
const QString kLiquidadoBO02 =
    QStringLiteral("SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
                   "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE TRIM(D.CATEC) LIKE TRIM(CAST(:CATEC AS VARCHAR(20)))%1");
const QString kPagoBO02 =
    QStringLiteral("SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWVAPAG P JOIN DESPES E ON E.PKEMP = P.PKEMP "
                   "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE TRIM(D.CATEC) LIKE TRIM(CAST(:CATEC AS VARCHAR(20)))%1");
const QString kCreditosBO02 =
    QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                   "WHERE TRIM(D.CATEC) LIKE TRIM(CAST(:CATEC AS VARCHAR(20)))%1");

// BO03 and BO04: the categories the remainders were committed under (no entity filter: a category
// without the entity's remainders is then skipped for having only zeros), as the court reads a code:
// without the blanks the suite pads it with.
const QString kCategoriasRestos =
    QStringLiteral("SELECT DISTINCT TRIM(E.CATEC_ANT), T.NOME FROM DESPES E JOIN ") +
    categoria(QStringLiteral("T"), QStringLiteral("E.CATEC_ANT")) + QStringLiteral(" ORDER BY 1");
// The remainders of a category: of the kind (RPROC 'N' not processed, 'S' processed), with their
// budget unit of origin, never of the modality 91 (operations inside the budget).
const QString kRestosDaCategoria =
    QStringLiteral("E.CATEC_ANT = :CATEC AND SUBSTRING(E.CATEC_ANT FROM 5 FOR 2) <> '91' "
                   "AND E.CODLO_ANT IS NOT NULL AND D.RPROC = :RPROC");
const QString kExercicioAnterior =
    QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "WHERE %1 AND EXTRACT(YEAR FROM E.DATAE) < :ANO%2");
const QString kDezembroAnterior =
    QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "WHERE %1 AND EXTRACT(YEAR FROM E.DATAE) = :ANO%2");
const QString kLiquidadoRestos =
    QStringLiteral("SELECT COALESCE(SUM(L.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP WHERE %1 AND L.DATAE <= :FIM%2");
const QString kPagoRestos =
    QStringLiteral("SELECT COALESCE(SUM(P.VAPAG), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "JOIN VIEWVAPAG P ON P.PKEMP = E.PKEMP WHERE %1 AND P.DTPAG <= :FIM%2");
const QString kCanceladoRestos =
    QStringLiteral("SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                   "WHERE %1 AND E.VADEM < 0 AND E.DATAE <= :FIM%2");

// A payment counts on its commitment, whose entity is its allocation's: a payment share the suite
// stored under another entity is counted there all the same, and named so that the user can look
// at it. `restos` narrows it to the commitments of a remainders' table ("%1" the entity condition).
in52::ValorExigido pagoPorOutraEntidade(const QString &restos) {
    return in52::ConfiraNoArquivo(
        QStringLiteral("Pagamento lançado por outra entidade que a do empenho"),
        QStringLiteral("SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) || ' (pagamento da entidade ' || "
                       "G.EMPRESA || ')' FROM RATEIO_PAGAMENTO G JOIN DESPES P ON P.PKEMP = G.PKEMP JOIN DESDIS D ON "
                       "D.FICHA = P.FICHA WHERE G.EMPRESA <> D.EMPRESA") +
            kAlocacaoUnica + QStringLiteral(" AND ") + restos);
}

// A payment share that names no commitment is no category's and no entity's payment: it stays out
// of the paid amounts of every table, and is named.
const in52::ValorExigido kPagamentoSemEmpenho = in52::ForaDoArquivo(
    QStringLiteral("Pagamento sem empenho"),
    QStringLiteral("SELECT DISTINCT 'ordem de pagamento ' || COALESCE(CAST(G.ORDPG AS VARCHAR(12)), 'não informada') "
                   "FROM VIEWVAPAG G WHERE G.PKEMP IS NULL AND COALESCE(G.VAPAG, 0) <> 0"));

// The values each table's lines read that the database may lack; "%1" is the entity condition on
// the allocation (D).
QList<in52::ValorExigido> exigidos(QuadroBO quadro) {
    using in52::ValorExigido;
    switch (quadro) {
    case QuadroBO::BO01:
        // A revenue allocation without forecast was forecast 0, as the suite's RECEITA_NIVEL gives it; a
        // receipt without amount is missing.
        // Left out of the levels and named: a receipt without date (in no period), one on no
        // registered allocation, an allocation without nature (in no level of the procedure's), and
        // for one entity an allocation without entity.
        return {{QStringLiteral("Valor da receita não informado"),
                 QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ', lançamento ' || COALESCE(E.NLANC, E.PK_RECEIT) "
                                "FROM RECDIS D JOIN RECEIT E ON E.FICHA = D.FICHA WHERE D.EXTRA IS DISTINCT FROM 'S' "
                                "AND E.VAREC IS NULL AND E.DTLAN >= :INICIO AND E.DTLAN < :DEPOIS%1")},
                in52::ForaDoArquivo(
                    QStringLiteral("Data do lançamento da receita não informada"),
                    QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ', lançamento ' || COALESCE(E.NLANC, E.PK_RECEIT) "
                                   "FROM RECDIS D JOIN RECEIT E ON E.FICHA = D.FICHA WHERE D.EXTRA IS DISTINCT FROM 'S' "
                                   "AND E.DTLAN IS NULL AND COALESCE(E.VAREC, 0) <> 0%1")),
                in52::ForaDoArquivo(
                    QStringLiteral("Lançamento de receita sem ficha de receita"),
                    QStringLiteral("SELECT DISTINCT 'lançamento ' || COALESCE(E.NLANC, E.PK_RECEIT) FROM RECEIT E WHERE "
                                   "E.DTLAN >= :INICIO AND E.DTLAN < :DEPOIS AND COALESCE(E.VAREC, 0) <> 0 AND NOT "
                                   "EXISTS(SELECT 1 FROM RECDIS D WHERE D.FICHA = E.FICHA)")),
                in52::ForaDoArquivo(
                    QStringLiteral("Natureza da receita da ficha não informada"),
                    QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA FROM RECDIS D WHERE D.EXTRA IS DISTINCT FROM 'S' AND "
                                   "TRIM(COALESCE(D.CODRE, '')) = '' AND (COALESCE(D.ORCADA, 0) <> 0 OR EXISTS(SELECT 1 "
                                   "FROM RECEIT E WHERE E.FICHA = D.FICHA AND E.DTLAN >= :INICIO AND E.DTLAN < :DEPOIS "
                                   "AND COALESCE(E.VAREC, 0) <> 0))%1")),
                in52::FichasSemEntidade(QStringLiteral("RECDIS"))};
    case QuadroBO::BO02: {
        const QString categoria =
            QStringLiteral(" JOIN ") + ::categoria(QStringLiteral("T"), QStringLiteral("D.CATEC")) + QStringLiteral(" WHERE ");
        // The lines are the categories of TABCATEC: a budget line of the year whose category is not
        // there (or not given) stays out with its allocation, commitments and credits, and is named
        // (a remainders' line has its categories on its commitments: BO03 and BO04, and an
        // extra-budget line has none; but an appropriation either carries is this table's).
        return {in52::FichasSemEntidade(QStringLiteral("DESDIS"), true),
                in52::ForaDoArquivo(
                    QStringLiteral("Categoria econômica da ficha não cadastrada"),
                    QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ' (' || COALESCE(NULLIF(TRIM(D.CATEC), ''), "
                                   "'sem categoria') || ')' FROM DESDIS D WHERE NOT EXISTS(SELECT 1 FROM TABCATEC T WHERE "
                                   "T.CATEC = D.CATEC) AND (COALESCE(D.DOTAC, 0) <> 0 OR D.EXTRA IS DISTINCT FROM 'S' AND "
                                   "COALESCE(TRIM(D.RPROC), '') NOT IN ('N', 'S') AND (EXISTS(SELECT 1 FROM DESPES P WHERE "
                                   "P.FICHA = D.FICHA) OR EXISTS(SELECT 1 FROM DESALD A WHERE A.FICHA = D.FICHA)))%1")),
                {QStringLiteral("Dotação não informada"),
                 QStringLiteral("SELECT 'ficha ' || D.FICHA FROM DESDIS D") + categoria + QStringLiteral("D.DOTAC IS NULL%1")},
                {QStringLiteral("Valor do empenho não informado"),
                 QStringLiteral("SELECT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) FROM DESPES P JOIN DESDIS D ON D.FICHA = "
                                "P.FICHA") +
                     categoria + QStringLiteral("P.VADEM IS NULL%1")},
                {QStringLiteral("Valor da liquidação não informado"),
                 QStringLiteral("SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) FROM VIEWLIQ L JOIN DESPES P ON "
                                "P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA") +
                     categoria + QStringLiteral("L.VADEM IS NULL%1")},
                {QStringLiteral("Valor do pagamento não informado"),
                 QStringLiteral("SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) FROM VIEWVAPAG G JOIN DESPES P "
                                "ON P.PKEMP = G.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA") +
                     categoria + QStringLiteral("G.VAPAG IS NULL%1")},
                {QStringLiteral("Valor do crédito não informado"),
                 QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA") +
                     categoria + QStringLiteral("A.VALOR IS NULL%1")},
                pagoPorOutraEntidade(QStringLiteral("D.EXTRA IS DISTINCT FROM 'S'%1")), kPagamentoSemEmpenho};
    }
    case QuadroBO::BO03:
    case QuadroBO::BO04: {
        const QString restos = QStringLiteral(
            "P.CODLO_ANT IS NOT NULL AND D.RPROC = :RPROC AND EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = "
            "P.CATEC_ANT)%1");
        const QString de = QStringLiteral("SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) FROM DESPES P "
                                          "JOIN DESDIS D ON D.FICHA = P.FICHA ");
        // The lines are the remainders' categories of TABCATEC, of the budget units of origin, of
        // the allocations marked processed ('S') or not ('N'): a remainder outside stays out of
        // both tables and is named (the modality 91 is inside the budget, left out by rule).
        const QString foraDosRestos = QStringLiteral(
            "SELECT DISTINCT 'empenho ' || COALESCE(P.NEMPG, P.PKEMP) || ' (ficha ' || P.FICHA || ')' FROM DESPES P "
            "JOIN DESDIS D ON D.FICHA = P.FICHA WHERE COALESCE(P.VADEM, 0) <> 0 AND ");
        QList<ValorExigido> l{
            in52::FichasSemEntidade(QStringLiteral("DESDIS"), true),
            in52::ForaDoArquivo(
                QStringLiteral("Restos a pagar sem categoria cadastrada ou sem unidade de origem"),
                foraDosRestos + QStringLiteral("D.RPROC = :RPROC AND COALESCE(SUBSTRING(P.CATEC_ANT FROM 5 FOR 2), '') "
                                               "<> '91' AND (P.CODLO_ANT IS NULL OR NOT EXISTS(SELECT 1 FROM TABCATEC T "
                                               "WHERE T.CATEC = P.CATEC_ANT))%1")),
            in52::ForaDoArquivo(
                QStringLiteral("Restos a pagar em ficha sem indicação de processados ou não processados"),
                foraDosRestos + QStringLiteral("TRIM(COALESCE(P.CATEC_ANT, '')) <> '' AND COALESCE(TRIM(D.RPROC), '') "
                                               "NOT IN ('N', 'S')%1")),
            {QStringLiteral("Valor do empenho não informado"), de + QStringLiteral("WHERE P.VADEM IS NULL AND ") + restos},
            {QStringLiteral("Valor do pagamento não informado"),
             de + QStringLiteral("JOIN VIEWVAPAG G ON G.PKEMP = P.PKEMP WHERE G.VAPAG IS NULL AND ") + restos},
            pagoPorOutraEntidade(restos), kPagamentoSemEmpenho};
        if (quadro == QuadroBO::BO03)
            l.append({QStringLiteral("Valor da liquidação não informado"),
                      de + QStringLiteral("JOIN VIEWLIQ L ON L.PKEMP = P.PKEMP WHERE L.VADEM IS NULL AND ") + restos});
        return l;
    }
    }
    return {};
}

Currency valor(const Statement &st, int coluna) {
    return st.isNull(coluna) ? Currency() : st.value(coluna).toCurrency();
}

QString texto(const Statement &st, int coluna) {
    return st.isNull(coluna) ? QString() : st.value(coluna).toString();
}

// A statement of one sum, run for each category with the same bindings but the category's.
class Soma {
public:
    Soma(Transaction &tr, const QString &sql) : m_st(tr, sql) {}
    // Binds a parameter when the statement has it.
    Soma &liga(const QString &nome, const vesko::db::Value &v) {
        if (m_st.parameterIndex(nome) >= 0)
            m_st.bind(nome, v);
        return *this;
    }
    Currency de(const QString &categoria) {
        m_st.bind(QStringLiteral("CATEC"), categoria);
        m_st.execute();
        Currency total;
        if (m_st.fetch())
            total = valor(m_st, 0);
        m_st.close();
        return total;
    }

private:
    Statement m_st;
};

} // namespace

TDM_UBO::TDM_UBO(QuadroBO quadro, vesko::data::TFDConnection &conexao)
    : m_item(ItemDoQuadro(quadro)), m_conexao(conexao) {}

std::optional<QString> TDM_UBO::NomeDaEntidade(const QString &codigo) {
    bool numero = false;
    const int empresa = codigo.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    std::optional<QString> nome;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        Statement st(tr, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        st.bind(QStringLiteral("EMPRESA"), empresa);
        st.execute();
        if (st.fetch())
            nome = texto(st, 0);
    });
    return nome;
}

RegistrosBO TDM_UBO::Registros(const QDate &DtIni, const QDate &dtfim, int OpEntidade) {
    const bool porEntidade = OpEntidade == 0;
    if (porEntidade && CodEnt.trimmed().isEmpty())
        throw vesko::Error(m_item.mensagem);
    const QString filtro = m_item.quadro == QuadroBO::BO01 ? (porEntidade ? kEntidadeReceita : QString())
                                                           : kAlocacaoUnica + (porEntidade ? kEntidadeDespesa : QString());
    const QString empresa = CodEnt.trimmed();
    RegistrosBO r;
    m_conexao.run(Transaction::Mode::ReadOnly, [&](Transaction &tr) {
        switch (m_item.quadro) {
        case QuadroBO::BO01: {
            Statement st(tr, consultaBO01(filtro));
            st.bind(QStringLiteral("INICIO"), DtIni);
            st.bind(QStringLiteral("FIM"), dtfim);
            if (porEntidade)
                st.bind(QStringLiteral("EMPRESA"), empresa);
            st.execute();
            while (st.fetch()) {
                r.vazia = false;
                NivelReceita n;
                n.NIVEL = texto(st, 0);
                n.NOME = texto(st, 1);
                n.PREVISTO = valor(st, 2);
                n.MES = valor(st, 3);
                n.PREV_ATUAL = valor(st, 4);
                n.ATUAL = valor(st, 5);
                n.DIFMAIS = valor(st, 6);
                n.DIFMENOS = valor(st, 7);
                r.linhas << CamposBO01(n);
            }
            break;
        }
        case QuadroBO::BO02: {
            std::vector<CategoriaDespesa> categorias;
            Statement st(tr, kCategoriasBO02.arg(filtro));
            if (porEntidade)
                st.bind(QStringLiteral("EMPRESA"), empresa);
            st.execute();
            while (st.fetch())
                categorias.push_back({texto(st, 0), texto(st, 2), valor(st, 1), {}, {}, {}, {}});
            Soma empenhado(tr, kEmpenhadoBO02.arg(filtro)), liquidado(tr, kLiquidadoBO02.arg(filtro)),
                pago(tr, kPagoBO02.arg(filtro)), creditos(tr, kCreditosBO02.arg(filtro));
            if (porEntidade)
                for (Soma *s : {&empenhado, &liquidado, &pago, &creditos})
                    s->liga(QStringLiteral("EMPRESA"), empresa);
            for (CategoriaDespesa &c : categorias) {
                r.vazia = false;
                c.DEMP_ACUM = empenhado.de(c.CATEC);
                c.DLIQ_ACUM = liquidado.de(c.CATEC);
                c.DPAG_ACUM = pago.de(c.CATEC);
                c.CRED_ADD = creditos.de(c.CATEC);
                r.linhas << CamposBO02(c);
            }
            break;
        }
        case QuadroBO::BO03:
        case QuadroBO::BO04: {
            const bool bo03 = m_item.quadro == QuadroBO::BO03;
            std::vector<RestosCategoria> categorias;
            Statement st(tr, kCategoriasRestos);
            st.execute();
            while (st.fetch())
                categorias.push_back({texto(st, 0), texto(st, 1), {}});
            std::vector<std::unique_ptr<Soma>> somas;
            for (const QString *sql : {&kExercicioAnterior, &kDezembroAnterior, &kLiquidadoRestos, &kPagoRestos,
                                       &kCanceladoRestos}) {
                if (!bo03 && sql == &kLiquidadoRestos)
                    continue;
                auto s = std::make_unique<Soma>(tr, sql->arg(kRestosDaCategoria, filtro));
                s->liga(QStringLiteral("RPROC"), bo03 ? QStringLiteral("N") : QStringLiteral("S"))
                    .liga(QStringLiteral("ANO"), DtIni.year() - 1)
                    .liga(QStringLiteral("FIM"), dtfim);
                if (porEntidade)
                    s->liga(QStringLiteral("EMPRESA"), empresa);
                somas.push_back(std::move(s));
            }
            for (RestosCategoria &c : categorias) {
                r.vazia = false;
                for (const auto &s : somas)
                    c.valores << s->de(c.CATEC_ANT);
                if (const std::optional<QStringList> campos = CamposRestos(c))
                    r.linhas << *campos;
            }
            break;
        }
        }
    });
    return r;
}

bool TDM_UBO::Completos(const QDate & /*DtIni*/, const QDate &dtfim, int OpEntidade) {
    const bool bo03 = m_item.quadro == QuadroBO::BO03;
    return in52::ConfereValores(m_conexao, m_item.codigo, exigidos(m_item.quadro), OpEntidade == 0 ? CodEnt : QString(),
                                [&](Statement &st) {
                                    if (st.parameterIndex(QStringLiteral("INICIO")) >= 0)
                                        st.bind(QStringLiteral("INICIO"), QDate(dtfim.year(), 1, 1));
                                    if (st.parameterIndex(QStringLiteral("DEPOIS")) >= 0)
                                        st.bind(QStringLiteral("DEPOIS"), dtfim.addDays(1));
                                    if (st.parameterIndex(QStringLiteral("RPROC")) >= 0)
                                        st.bind(QStringLiteral("RPROC"), bo03 ? QStringLiteral("N") : QStringLiteral("S"));
                                });
}

void TDM_UBO::Imprimir(const QDate &DtIni, const QDate &dtfim, int OpEntidade) {
    const RegistrosBO r = Registros(DtIni, dtfim, OpEntidade);
    if (!Completos(DtIni, dtfim, OpEntidade))
        return;
    in52::GeracaoIN52 geracao(m_item.codigo);
    if (r.vazia)
        geracao.arquivo().Placeholder(m_item.placeholder);
    for (const QStringList &linha : r.linhas)
        geracao.arquivo().Registro(linha);
    geracao.Conclui();
}
