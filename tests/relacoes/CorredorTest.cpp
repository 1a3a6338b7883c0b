// The relation runner itself, on a family of its own: one file of commitments with their creditor's
// document, written by a writer with a planted fault (an inner join to the creditor, a creditor read
// by its code once per row stored) or by a sound one (the creditor's first row, and a commitment
// without creditor document named and its file refused). The runner must catch the faults and let
// the sound writer through; and the columns it reads off statements are the ones they name.
#include "support/relacoes/Relacoes.h"

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <optional>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

const char *const kFixture =
    "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (1, 1, 10, 'ALFA', '11144477735', '02');\n"
    "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (2, 1, 20, 'BETA', '06346178000175', '01');\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (1, 1, 501, 1, DATE '2025-01-06', 999999999.99, 10);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (2, 1, 502, 1, DATE '2025-01-06', 35.50, 20);\n"
    "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (3, 1, 503, 1, DATE '2025-02-28', 0.01, 10);\n";

enum class Escrita { JuncaoInterna, Solida };

class Empenhos final : public Familia {
public:
    explicit Empenhos(Escrita e) : m_escrita(e) {}
    QString nome() const override { return QStringLiteral("teste"); }
    QStringList partes(const Modo &) const override { return {QStringLiteral("empenhos")}; }
    QString preparaModo(const Modo &, int) const override { return {}; }
    QString poeNaExecucao(const Modo &, int) const override { return {}; }
    Resultado executa(const Modo &, const QString &banco, const QStringList &, bool grava) override {
        Resultado out;
        std::optional<vesko::db::StatementRecorder> gravador;
        if (grava)
            gravador.emplace();
        vesko::db::ConnectionSettings s;
        s.database = banco;
        vesko::db::Attachment a = vesko::db::Attachment::attach(s);
        {
            vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
            const QString sql =
                m_escrita == Escrita::JuncaoInterna
                    ? QStringLiteral("SELECT P.PKEMP, P.VADEM, F.INSMF FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF"
                                     " ORDER BY P.PK_DESPES")
                    : QStringLiteral("SELECT P.PKEMP, P.VADEM, F.INSMF FROM DESPES P LEFT JOIN DESFOR F ON"
                                     " F.PK_DESFOR = (SELECT MIN(X.PK_DESFOR) FROM DESFOR X WHERE X.CODIF = P.CODIF)"
                                     " ORDER BY P.PK_DESPES");
            vesko::db::Statement st(tr, sql);
            st.execute();
            QByteArray bytes = "<empenhos>\r\n";
            bool recusado = false;
            while (st.fetch()) {
                const QString insmf = st.isNull(2) ? QString() : st.value(2).toString().trimmed();
                if (m_escrita == Escrita::Solida && insmf.isEmpty()) {
                    out.problemas << QStringLiteral("EMPENHO | %1 | documento do credor não informado")
                                         .arg(st.value(0).toString());
                    recusado = true;
                }
                bytes += "    <empenho>\r\n        <numero>" + st.value(0).toString().toUtf8() +
                         "</numero>\r\n        <valor>" + (st.isNull(1) ? QByteArray() : st.value(1).toString().toUtf8()) +
                         "</valor>\r\n        <credor>" + insmf.toUtf8() + "</credor>\r\n    </empenho>\r\n";
            }
            bytes += "</empenhos>\r\n";
            out.arquivos.insert(QStringLiteral("empenhos.xml"), {recusado ? 0 : 1, !recusado, recusado, bytes});
        }
        a.detach();
        if (gravador)
            out.leituras = gravador->statements();
        return out;
    }
    QList<Registro> registros(const QString &, const QByteArray &bytes) const override {
        QList<Registro> out;
        for (const QByteArray &linha : bytes.split('\n')) {
            const QString l = QString::fromUtf8(linha).trimmed();
            if (l == u"<empenho>") {
                out.append(Registro());
                out.back().posicao = int(out.size());
            } else if (l.startsWith(u'<') && !l.startsWith(QLatin1String("</")) && l.contains(QLatin1String("</")) &&
                       !out.isEmpty()) {
                const QString nome = l.mid(1, l.indexOf(u'>') - 1);
                const QString valor = l.mid(nome.size() + 2, l.size() - 2 * nome.size() - 5);
                out.back().elementos.append({nome, valor});
                if (nome == u"numero")
                    out.back().id = valor;
            }
        }
        return out;
    }
    bool valor(const QString &, const QString &elemento) const override { return elemento == u"valor"; }
    QStringList registroPorLinha(const QString &) const override { return {QStringLiteral("DESPES")}; }
    bool somaEntidades(const QString &) const override { return false; }
    Desdobra desdobra(const QString &) const override { return {}; }
    const std::vector<VazioPermitido> &vaziosPermitidos() const override {
        static const std::vector<VazioPermitido> nenhum;
        return nenhum;
    }
    QString foraDaRelacao(const QString &, const QString &) const override { return {}; }

private:
    Escrita m_escrita;
};

struct Caso {
    Escrita escrita;
    const char *relacao;
    bool falha; // the runner reports a change in silence
};

class CorredorDeTeste : public ::testing::TestWithParam<Caso> {};

TEST_P(CorredorDeTeste, CatchesTheSilentChangesAndLetsTheNamedOnesThrough) {
    const Caso c = GetParam();
    vesko::test::TestDatabase::Options o;
    o.seedSql = QString::fromLatin1(kFixture);
    vesko::test::TestDatabase banco(o);
    banco.detach();
    Empenhos familia(c.escrita);
    Corredor corredor(familia, banco.path(), QStringLiteral("teste"), Modo{2025, 1, Alcance::Grupo});
    EXPECT_TRUE(corredor.inconsistencias().isEmpty());
    const Relacao *r = nullptr;
    QStringList nomes;
    for (const Relacao &x : corredor.relacoes()) {
        nomes << x.nome;
        if (x.nome == QLatin1String(c.relacao))
            r = &x;
    }
    ASSERT_TRUE(r) << c.relacao << " not among: " << nomes.join(u' ').toStdString();
    const Corredor::Julgamento j = corredor.julga(*r);
    QStringList falhas;
    for (const Falha &f : j.falhas)
        falhas << f.texto();
    EXPECT_EQ(!j.falhas.empty(), c.falha) << falhas.join(u'\n').toStdString();
    EXPECT_EQ(j.silencio, c.falha);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CorredorDeTeste,
    ::testing::Values(
        // A commitment whose creditor code is gone drops out of the inner join unsaid; the sound
        // writer names it and refuses the file.
        Caso{Escrita::JuncaoInterna, "nulo:DESPES.CODIF", true}, Caso{Escrita::Solida, "nulo:DESPES.CODIF", false},
        Caso{Escrita::JuncaoInterna, "nulo1:DESPES.CODIF", true}, Caso{Escrita::Solida, "nulo1:DESPES.CODIF", false},
        // A creditor stored twice doubles the inner join's records; read once, nothing changes.
        Caso{Escrita::JuncaoInterna, "duplica:DESFOR", true}, Caso{Escrita::Solida, "duplica:DESFOR", false},
        // A blank document: written empty by the faulty writer, named and refused by the sound one.
        Caso{Escrita::JuncaoInterna, "vazio:DESFOR.INSMF", true}, Caso{Escrita::Solida, "vazio:DESFOR.INSMF", false},
        Caso{Escrita::Solida, "brancos:DESFOR.INSMF", false},
        // A code padded with blanks still finds its creditor: both writers keep their file.
        Caso{Escrita::JuncaoInterna, "preenchido:DESFOR.INSMF", false},
        // One record per commitment row: a row split in two gives one record more with the same sums
        // (the largest amount and one cent split too).
        Caso{Escrita::Solida, "divide:DESPES", false},
        // A NULL amount written empty is a change no problem names.
        Caso{Escrita::Solida, "nulo:DESPES.VADEM", true}));

// The columns a statement reads: those it names qualified by an alias of their table, or bare in a
// statement that names the table; never words inside a literal, nor a column that shares its name
// with a table.
TEST(Leituras, TheColumnsAStatementNamesAreRead) {
    vesko::test::TestDatabase banco;
    const Esquema esquema(banco);
    struct CasoLeitura {
        const char *sql;
        QMap<QString, QStringList> lidas;
    };
    const CasoLeitura casos[] = {
        {"SELECT P.PKEMP FROM DESPES P WHERE P.FICHA = :F", {{"DESPES", {"FICHA", "PKEMP"}}}},
        {"SELECT A.VALOR FROM RATEIO_PAGAMENTO A JOIN DESPES AS P ON P.PKEMP = A.PKEMP",
         {{"DESPES", {"PKEMP"}}, {"RATEIO_PAGAMENTO", {"PKEMP", "VALOR"}}}},
        {"SELECT B.EXTRA FROM DESDIS B WHERE B.EXTRA = 'N' AND 'DESFOR.INSMF' <> ''", {{"DESDIS", {"EXTRA"}}}},
        {"SELECT CODIF, NOME FROM DESFOR, DESPES -- VADEM", {{"DESFOR", {"CODIF", "NOME"}}, {"DESPES", {"CODIF"}}}},
        {"SELECT (SELECT MIN(X.PK_DESFOR + 0) FROM DESFOR X WHERE X.CODIF = P.CODIF) FROM DESPES P",
         {{"DESFOR", {"CODIF", "PK_DESFOR"}}, {"DESPES", {"CODIF"}}}},
    };
    for (const CasoLeitura &c : casos) {
        const Leituras l = leituras(esquema, {{QString::fromLatin1(c.sql), {}}});
        QMap<QString, QStringList> obtidas;
        for (auto it = l.colunas.cbegin(); it != l.colunas.cend(); ++it) {
            QStringList colunas(it->cbegin(), it->cend());
            colunas.sort();
            obtidas.insert(it.key(), colunas);
        }
        EXPECT_EQ(obtidas, c.lidas) << c.sql;
    }
}

} // namespace
