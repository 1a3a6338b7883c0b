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

// JuncaoInterna: the planted inner join. Solida: the creditor's first row, a missing document named
// and the file refused. EmBranco: the document written empty, nothing named. Zeros: written as eleven
// zeros, nothing named. Avisa: the inner join, the file delivered, and each commitment left out named.
// Digito: the creditor's element is a number joined with a check digit, the document's first
// character standing in for the digit (nulls as empty).
enum class Escrita { JuncaoInterna, Solida, EmBranco, Zeros, Avisa, Digito };

class Empenhos final : public Familia {
public:
    explicit Empenhos(Escrita e, std::vector<VazioPermitido> permitidos = {}, bool avisoExplica = false,
                      QString semDivisao = {})
        : m_escrita(e), m_permitidos(std::move(permitidos)), m_avisoExplica(avisoExplica),
          m_semDivisao(std::move(semDivisao)) {}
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
            if (m_escrita == Escrita::Avisa) {
                vesko::db::Statement faltam(tr, QStringLiteral("SELECT P.PKEMP FROM DESPES P WHERE NOT EXISTS"
                                                               " (SELECT 1 FROM DESFOR F WHERE F.CODIF = P.CODIF)"));
                faltam.execute();
                while (faltam.fetch())
                    out.problemas << QStringLiteral("empenho %1 sem credor, fora do arquivo").arg(faltam.value(0).toString());
            }
            const QString sql =
                m_escrita == Escrita::JuncaoInterna || m_escrita == Escrita::Avisa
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
                QString insmf = st.isNull(2) ? QString() : st.value(2).toString().trimmed();
                if (m_escrita == Escrita::Digito)
                    insmf = QStringLiteral("4711") + insmf.left(1);
                if (m_escrita == Escrita::Zeros && insmf.isEmpty())
                    insmf = QStringLiteral("00000000000");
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
    const std::vector<VazioPermitido> &vaziosPermitidos() const override { return m_permitidos; }
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override {
        return tipo + u':' + tabela == m_semDivisao ? QStringLiteral("posta de lado pelo teste") : QString();
    }
    bool avisoExplica(const QString &) const override { return m_avisoExplica; }

private:
    Escrita m_escrita;
    std::vector<VazioPermitido> m_permitidos;
    bool m_avisoExplica;
    QString m_semDivisao;
};

// The judgement of one relation on the fixture, by the given family.
Corredor::Julgamento julgaRelacao(Empenhos &familia, const char *relacao, bool *existe = nullptr) {
    vesko::test::TestDatabase::Options o;
    o.seedSql = QString::fromLatin1(kFixture);
    vesko::test::TestDatabase banco(o);
    banco.detach();
    Corredor corredor(familia, banco.path(), QStringLiteral("teste"), Modo{2025, 1, Alcance::Grupo});
    for (const Relacao &x : corredor.relacoes())
        if (x.nome == QLatin1String(relacao)) {
            if (existe)
                *existe = true;
            return corredor.julga(x);
        }
    if (existe)
        *existe = false;
    return {};
}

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

// What the family's reviewed tables let through: an element the Part lets be empty, named by a
// pattern of columns, or written as the Part's stand-in value; a change the run names in a file the
// Part writes anyway; a column's relation left out with its reason. Each only where it says so.
TEST(TabelasDaFamilia, LetThroughOnlyWhatTheyName) {
    const VazioPermitido emBranco{"DESF*.INS*", "empenhos.xml", "credor", "documento opcional"};
    const VazioPermitido zeros{"DESFOR.INSMF", "empenhos.xml", "credor", "onze zeros sem documento", "00000000000"};
    const VazioPermitido outroElemento{"DESFOR.*", "empenhos.xml", "valor", "outro elemento"};
    const VazioPermitido outroArquivo{"DESFOR.INSMF", "outro.xml", "credor", "outro arquivo"};
    const VazioPermitido outroValor{"DESFOR.INSMF", "empenhos.xml", "credor", "outro valor", "0"};
    const VazioPermitido digito{"DESFOR.INSMF", "empenhos.xml", "credor", "dígito vazio", nullptr, false, nullptr, true};
    struct CasoTabela {
        const char *nome;
        Escrita escrita;
        std::vector<VazioPermitido> permitidos;
        bool avisoExplica;
        const char *relacao;
        bool silencio;
    };
    const CasoTabela casos[] = {
        {"vazio sem entrada", Escrita::EmBranco, {}, false, "vazio:DESFOR.INSMF", true},
        {"vazio por padrão", Escrita::EmBranco, {emBranco}, false, "vazio:DESFOR.INSMF", false},
        {"nulo por padrão", Escrita::EmBranco, {emBranco}, false, "nulo:DESFOR.INSMF", false},
        {"entrada de outro elemento", Escrita::EmBranco, {outroElemento}, false, "vazio:DESFOR.INSMF", true},
        {"entrada de outro arquivo", Escrita::EmBranco, {outroArquivo}, false, "vazio:DESFOR.INSMF", true},
        {"zeros sem entrada", Escrita::Zeros, {emBranco}, false, "vazio:DESFOR.INSMF", true},
        {"zeros como a Parte escreve", Escrita::Zeros, {zeros}, false, "vazio:DESFOR.INSMF", false},
        {"zeros contra outro valor", Escrita::Zeros, {outroValor}, false, "vazio:DESFOR.INSMF", true},
        {"vazio contra o valor da Parte", Escrita::EmBranco, {zeros}, false, "vazio:DESFOR.INSMF", true},
        {"dígito que falta", Escrita::Digito, {digito}, false, "vazio:DESFOR.INSMF", false},
        {"dígito sem entrada", Escrita::Digito, {}, false, "vazio:DESFOR.INSMF", true},
        {"número inteiro perdido com o dígito", Escrita::EmBranco, {digito}, false, "vazio:DESFOR.INSMF", true},
        {"aviso que não explica", Escrita::Avisa, {}, false, "nulo:DESPES.CODIF", true},
        {"aviso que explica", Escrita::Avisa, {}, true, "nulo:DESPES.CODIF", false},
        {"aviso que explica, nada avisado", Escrita::EmBranco, {}, true, "vazio:DESFOR.INSMF", true},
        // A split gives the same ledger: nothing named accounts for a change there.
        {"aviso na divisão", Escrita::Avisa, {}, true, "divide:DESPES", false},
    };
    for (const CasoTabela &c : casos) {
        Empenhos familia(c.escrita, c.permitidos, c.avisoExplica);
        bool existe = false;
        const Corredor::Julgamento j = julgaRelacao(familia, c.relacao, &existe);
        ASSERT_TRUE(existe) << c.nome;
        EXPECT_EQ(j.silencio, c.silencio) << c.nome;
    }
    // Left out by column: that relation is not made, the others of the table are.
    Empenhos semNulo(Escrita::Solida, {}, false, QStringLiteral("nulo:DESPES.VADEM"));
    bool existe = true;
    julgaRelacao(semNulo, "nulo:DESPES.VADEM", &existe);
    EXPECT_FALSE(existe);
    julgaRelacao(semNulo, "nulo1:DESPES.VADEM", &existe);
    EXPECT_TRUE(existe);
}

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
