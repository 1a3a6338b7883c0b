#pragma once

// The record-file form's checks before a 2019 run (VerificaCadastros: the natures and the revenue
// codes the year uses that have no court code), timed on journals of several sizes against their
// floor, for registros_bench.
//
// Each size is a copy of the demonstration's 2019 database with a municipality's registers and a
// year's journal of that many lines: 2,000 revenue codes (one in 97 without its court code, one in
// 89 with a blank one) of which a third on budget revenue sheets (one in 30 of those
// extra-budget), 1,200 natures (all coded, so the expense check lets the run go on and the revenue
// check runs too), a budget sheet per 100 journal lines and a commitment per 10, and the journal:
// a tenth of its lines on a revenue code of the table, a tenth on a code of the 9999 kind, a tenth on
// a code of no revenue, a tenth on a nature, the rest on neither. Built once into the cache folder.
//
// The floor is what the checks cannot do without: each table they read, read once, grouped where
// they need its distinct codes only (the journal's revenue codes and natures, the sheets' codes and
// classifications, the commitments' natures) and the two registers whole. The checks join those few
// hundred codes to the registers and sort the union of the expense check's three parts, on top of
// the reads: they hold within 1.3 times the floor. Their time per journal line may grow from the
// smallest size to the largest by 1.5 times at most, as the run's.
//
// --referencia also times the revenue check as the court's statement gives it (a membership test of
// every revenue code under an OR, which reads the journal once per revenue code: the checks as they
// were) and compares its rows with the program's, at every size.
//
// Figures (one round, 2 cores, load 36 to 47; ms): at 30,000 / 60,000 / 300,000 journal lines the
// checks took 73.5 / 133.3 / 604.5 (the revenue check 34.2 / 59.6 / 281.7, the expense check 29.4 /
// 55.7 / 269.1) against their floor's 82.4 / 150.6 / 605.3: 0.89x, 0.88x, 1.00x; 2.4 and 2.0 us per
// journal line at the smallest and largest. The revenue check as the court's statement gives it took
// 35,660 / 67,022 / 354,590 ms there, the same 18 rows at every size. Its plan, PLAN (B NATURAL)
// PLAN (C NATURAL) PLAN (A ORDER IX_SEL_RECTAB_CODRE), walks the revenue table and, for each of its
// 2,031 codes, reads the sheets and then the whole journal (CONDIA_TCE has no index on CODRE, and
// under the OR neither membership test becomes a join).

#include "bench/Carga.h"
#include "bench/Escalas.h"
#include "bench/Metas.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "record_files/ConsultasDeReferencia.h"
#include "record_files/forms/GeraArquivosEntrada.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace verificacoes {

// Raise it whenever the generated registers or journal change.
constexpr int kVersao = 1;
constexpr double kSobreOPiso = 1.3;

inline void diz(const QString &texto) {
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// The registers and the journal of `linhas` lines, added to the demonstration's year.
inline QStringList carga(int linhas) {
    const int fichas = std::max(1, linhas / 100), empenhos = std::max(1, linhas / 10);
    return {
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(10); BEGIN "
            "WHILE (I < 2000) DO BEGIN "
            "  C = '1' || LPAD(MOD(I * 7919, 1000000000), 9, '0'); "
            "  INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, COD_TCE) VALUES (100000 + :I, "
            "    SUBSTRING(:C FROM 1 FOR 1) || '.' || SUBSTRING(:C FROM 2 FOR 1) || '.' || SUBSTRING(:C FROM 3 FOR 1) || '.' || "
            "    SUBSTRING(:C FROM 4 FOR 1) || '.' || SUBSTRING(:C FROM 5 FOR 2) || '.' || SUBSTRING(:C FROM 7 FOR 1) || '.' || "
            "    SUBSTRING(:C FROM 8 FOR 1) || '.' || SUBSTRING(:C FROM 9 FOR 2) || '.00', "
            "    'RECEITA ' || :I, IIF(MOD(:I, 97) = 5, NULL, IIF(MOD(:I, 89) = 7, '', :C))); "
            "  IF (MOD(I, 3) = 0) THEN "
            "    INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (100000 + :I, 100000 + :I, 1, "
            "      IIF(MOD(:I, 30) = 0, 'S', 'N'), (SELECT CODRE FROM RECTAB WHERE PK_RECTAB = 100000 + :I)); "
            "  I = I + 1; "
            "END END"),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < 1200) DO BEGIN "
            "  INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, COD_TCE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
            "  VALUES (100000 + :I, '3.' || MOD(:I, 4) || '.' || LPAD(MOD(:I / 4, 100), 2, '0') || '.' || "
            "    LPAD(:I / 400, 2, '0') || '.' || LPAD(MOD(:I, 7), 2, '0'), 'NATUREZA ' || :I, '3' || :I, '3', MOD(:I, 4), "
            "    LPAD(MOD(:I / 4, 100), 2, '0'), LPAD(:I / 400, 2, '0'), LPAD(MOD(:I, 7), 2, '0')); "
            "  I = I + 1; "
            "END END"),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < %1) DO BEGIN "
            "  INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
            "  SELECT 200000 + :I, 200000 + :I, 1, 'N', T.CATEGORIA, T.GRUPO, T.MODALIDADE, T.ELEMENTO, T.DESDOBRO "
            "  FROM TABCATEC T WHERE T.PK_TABCATEC = 100000 + MOD(:I, 1200); "
            "  I = I + 1; "
            "END END")
            .arg(fichas),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < %1) DO BEGIN "
            "  INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CATEC) "
            "  SELECT 3000000 + :I, 3000000 + :I, 200000 + MOD(:I, %2), 300000 + :I, DATE '2019-01-01' + MOD(:I, 365), 10, "
            "    'OR', T.CATEC FROM TABCATEC T WHERE T.PK_TABCATEC = 100000 + MOD(:I * 7, 1200); "
            "  I = I + 1; "
            "END END")
            .arg(empenhos)
            .arg(fichas),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < %1) DO BEGIN "
            "  INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, CODRE, CDCATEC) "
            "  VALUES (10000000 + :I, '111110100', 1, DATE '2019-01-01' + MOD(:I, 365), "
            "    DECODE(MOD(:I, 10), 0, '1' || LPAD(MOD(MOD(:I * 31, 2000) * 7919, 1000000000), 9, '0'), 1, '9999000000', "
            "      2, '2' || LPAD(MOD(:I * 17, 5000), 9, '0'), NULL), "
            "    IIF(MOD(:I, 10) = 5, (SELECT T.CATEC FROM TABCATEC T WHERE T.PK_TABCATEC = 100000 + MOD(:I * 13, 1200)), NULL)); "
            "  I = I + 1; "
            "END END")
            .arg(linhas),
    };
}

inline QString bancoDasVerificacoes(const QString &base, const QString &cache, int linhas) {
    const QString alvo =
        QDir(cache).filePath(QStringLiteral("registros_2019_verificacoes_v%1_%2.fdb").arg(kVersao).arg(linhas));
    if (QFileInfo::exists(alvo))
        return alvo;
    QDir().mkpath(cache);
    const QString construindo = alvo + QStringLiteral(".tmp");
    QFile::remove(construindo);
    if (!QFile::copy(base, construindo))
        throw vesko::Error(QStringLiteral("cannot copy %1").arg(base));
    QFile::setPermissions(construindo, QFile::ReadOwner | QFile::WriteOwner);
    {
        vesko::db::ConnectionSettings s;
        s.database = construindo;
        vesko::db::Attachment a = vesko::db::Attachment::attach(s);
        {
            vesko::db::Transaction tr(a);
            for (const QString &sql : carga(linhas))
                vesko::db::Statement(tr, sql).execute();
            tr.commit();
        }
        a.detach();
    }
    if (!QFile::rename(construindo, alvo))
        throw vesko::Error(QStringLiteral("cannot rename %1").arg(construindo));
    return alvo;
}

// The floor's reads: each table the checks read, once, grouped where they need its distinct codes.
inline const QStringList &leiturasDoPiso() {
    static const QStringList l = {
        QStringLiteral("SELECT C.CODRE FROM CONDIA_TCE C WHERE C.CODRE IS NOT NULL AND C.CODRE NOT LIKE '9999%' "
                       "GROUP BY C.CODRE"),
        QStringLiteral("SELECT B.CODRE FROM RECDIS B WHERE B.EXTRA = 'N' GROUP BY B.CODRE"),
        QStringLiteral("SELECT A.PK_RECTAB, A.CODRE, A.COD_TCE FROM RECTAB A"),
        QStringLiteral("SELECT C.CDCATEC FROM CONDIA_TCE C WHERE C.CDCATEC IS NOT NULL GROUP BY C.CDCATEC"),
        QStringLiteral("SELECT COALESCE(C.CATEC_ANT, C.CATEC) FROM DESPES C GROUP BY 1"),
        QStringLiteral("SELECT B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.DESDOBRO FROM DESDIS B WHERE B.EXTRA = 'N' "
                       "GROUP BY 1, 2, 3, 4, 5"),
        QStringLiteral("SELECT A.CATEC, A.COD_TCE, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO FROM TABCATEC A"),
    };
    return l;
}

// Runs each text once, fetching every row; its rows as texts when `linhas` is given. Milliseconds.
inline double le(vesko::db::Attachment &a, const QStringList &textos, QStringList *linhas = nullptr) {
    QElapsedTimer t;
    t.start();
    vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
    for (const QString &sql : textos) {
        vesko::db::Statement st(tr, sql);
        st.execute();
        const int n = st.columnCount();
        while (st.fetch()) {
            QStringList c;
            for (int i = 0; i < n; ++i)
                c << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
            if (linhas)
                *linhas << c.join(u'|');
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

struct Tamanho {
    int linhas = 0;
    QString banco;
    std::vector<double> verifica, piso, receitas, despesas;
    int semCodigo = 0; // the revenue check's rows
};

inline double medianaDe(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline void executa(const QString &base, const QString &cache, const QList<double> &linhas, int rodadas,
                    bool referencia) {
    std::vector<Tamanho> tamanhos;
    for (const double n : linhas) {
        Tamanho t;
        t.linhas = int(n);
        t.banco = bancoDasVerificacoes(base, cache, t.linhas);
        tamanhos.push_back(t);
    }
    diz(QString());
    diz(QStringLiteral("== the form's checks (load %1)").arg(cargaMedia()));
    // Each round runs every size, the checks and their floor in turn; a first run of each warms the
    // engine's page cache, as the form's run finds the database its users have been working on.
    for (int r = -1; r < rodadas; ++r)
        for (Tamanho &t : tamanhos) {
            vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
            conexao.Params().database = t.banco;
            conexao.Open();
            QElapsedTimer c;
            c.start();
            const bool passou = geraarquivos::VerificaCadastros(conexao, 2019);
            const double ms = double(c.nsecsElapsed()) / 1e6;
            conexao.Close();
            vesko::db::ConnectionSettings s;
            s.database = t.banco;
            vesko::db::Attachment a = vesko::db::Attachment::attach(s);
            const double piso = le(a, leiturasDoPiso());
            QStringList linhasReceitas;
            const double receitas = le(a, {geraarquivos::SqlReceitasSemCodigoTCE()}, &linhasReceitas);
            const double despesas = le(a, {geraarquivos::SqlDespesasSemCodigoTCE()});
            a.detach();
            if (passou)
                throw vesko::Error(QStringLiteral("the checks found every revenue code coded: the revenue check names none"));
            if (r < 0)
                continue;
            t.verifica.push_back(ms);
            t.piso.push_back(piso);
            t.receitas.push_back(receitas);
            t.despesas.push_back(despesas);
            t.semCodigo = int(linhasReceitas.size());
            diz(QStringLiteral("round %1, %2 journal lines: checks %3 ms, floor %4 ms (load %5)")
                    .arg(r + 1)
                    .arg(t.linhas)
                    .arg(ms, 0, 'f', 1)
                    .arg(piso, 0, 'f', 1)
                    .arg(cargaMedia()));
        }
    for (const Tamanho &t : tamanhos) {
        const double v = medianaDe(t.verifica), p = medianaDe(t.piso);
        diz(QStringLiteral("%1 journal lines: checks %2 ms (medians of %3; the revenue check alone %4 ms, the expense "
                           "check %5 ms; %6 revenue codes without court code), floor %7 ms: %8x")
                .arg(t.linhas)
                .arg(v, 0, 'f', 1)
                .arg(rodadas)
                .arg(medianaDe(t.receitas), 0, 'f', 1)
                .arg(medianaDe(t.despesas), 0, 'f', 1)
                .arg(t.semCodigo)
                .arg(p, 0, 'f', 1)
                .arg(p > 0 ? v / p : 0.0, 0, 'f', 2) +
            metas().noMaximo(p > 0 ? v / p : 0.0, kSobreOPiso));
        if (referencia) {
            vesko::db::ConnectionSettings s;
            s.database = t.banco;
            vesko::db::Attachment a = vesko::db::Attachment::attach(s);
            QStringList dele, nosso;
            const double ms = le(a, {recordtest::ReceitasSemCodigoTCEReferencia()}, &dele);
            le(a, {geraarquivos::SqlReceitasSemCodigoTCE()}, &nosso);
            a.detach();
            // Rows of one code come in either order (both order by the code alone).
            dele.sort();
            nosso.sort();
            diz(QStringLiteral("  the court's revenue statement: %1 ms (%2 rows), the checks as they read it %3 ms")
                    .arg(ms, 0, 'f', 1)
                    .arg(dele.size())
                    .arg(ms + medianaDe(t.despesas), 0, 'f', 1) +
                metas().condicao(dele == nosso, QStringLiteral("the program's rows are its rows")));
        }
    }
    const auto porLinha = [](const Tamanho &t) {
        return PorLinha{QStringLiteral("%1 lines").arg(t.linhas),
                        t.linhas > 0 ? 1000.0 * medianaDe(t.verifica) / double(t.linhas) : 0.0};
    };
    diz(linhaCrescimento(QStringLiteral("growth of the checks: "), porLinha(tamanhos.front()), porLinha(tamanhos.back()),
                         QStringLiteral("us per journal line")));
}

} // namespace verificacoes
