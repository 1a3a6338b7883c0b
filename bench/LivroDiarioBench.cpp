// Times the journal book on a year-shaped group journal and prints the medians of alternating rounds:
//
//   livro_diario_bench [--entradas N] [--rodadas R] [--sem-bloco]
//
// The journal: N entries (default 40,000) of five lines each, spread over the twelve months of 2025,
// over three entities of the town hall's group and over two units and the treasury (lines without
// unit), with the court's columns filled; a council outside the group journals a tenth as much, and
// the court's chart holds 1,500 accounts. Rounds alternate between a journal whose numbers were all
// cleared (every line must be written) and a current one (numbering skipped), so the numbering time
// is the difference of the two medians and the writing time the current round's. Beside them, the
// database's own time: the numbering as one server-side block (the ordered distinct entries and one
// UPDATE per entry, skipped with --sem-bloco), one UPDATE writing every line of the group once, and
// the reads of the files (the grouped lines and the histories) fetched whole.
//
// Figures (RelWithDebInfo, embedded Firebird 3.0.11, 8-core Xeon @ 2.00 GHz shared with other builds
// and test runs; seconds, medians of 3 alternating rounds):
//                                             8,000 entries      40,000 entries
//                                             (40,000 lines)     (200,000 lines)
//   load average (1 min) before / after        9.1 / 7.7          6.0 / 9.1
//   numbering (every line renumbered)            4.04               31.78
//   the database's block, one UPDATE per entry   5.74              102.34
//   one UPDATE writing every line of the group   2.35               13.23
//   writing (lines read once, four files)        3.95               17.50
//   the reads alone, fetched whole               2.07               11.53
// Before, at 8,000 entries of the former journal (one chart account per line, one entity less), the
// numbering took 5.6 to 8.9 s against 4.0 s for the per-entry block: one UPDATE per entry matching
// every line of the entry's day by its values.

#include "bench/Mediana.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "platform/db/Value.h"
#include "reports_in46_in52/journal/TLivroDiario.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vesko;

namespace {

class SemTela final : public ProgressoLivroDiario {
public:
    void Progresso(const QString &, int, const QString &, bool) override {}
};

QString diario(int entradas) {
    return QStringLiteral(R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (1, 'PREFEITURA', 1, '2025-12-31', '2025-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (2, 'CAMARA', 2, '2025-12-31', '2025-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (3, 'FUNDO', 3, '2025-12-31', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (5, 'INSTITUTO', 5, '2025-12-31', '2025-06-30');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP, COD_TESOURO) VALUES (1, '020101', 100, '020101');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP) VALUES (2, '020201', 101);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP) VALUES (3, '020301', 102);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP, COD_TESOURO) VALUES (4, '010101', 200, '010101');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 'N', '020101');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 2, 1, 'N', '020201');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 3, 3, 'N', '020301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (4, 4, 2, 'N', '010101');
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE I INTEGER = 0;
BEGIN
    WHILE (I < 1500) DO
    BEGIN
        INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO) VALUES (:I + 1, 100000000 + :I * 531441);
        I = I + 1;
    END
END^
EXECUTE BLOCK AS
    DECLARE I INTEGER = 0;
    DECLARE J INTEGER;
    DECLARE TOTAL INTEGER = %2;
    DECLARE UG INTEGER;
BEGIN
    WHILE (I < TOTAL) DO
    BEGIN
        UG = IIF(I >= %1, 2, DECODE(MOD(I, 7), 0, 3, 1, 5, 1));
        J = 0;
        WHILE (J < 5) DO
        BEGIN
            INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI, EVTCE,
                                    NDOC, FORN_IDENT, CDCATEC, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML,
                                    CODRE, DISCRI)
            VALUES (:I * 5 + :J + 1, :UG,
                    IIF(:UG = 2, '200', DECODE(MOD(:I, 3), 0, NULL, 1, '101', '102')), IIF(MOD(:I, 50) = 0, 0, 2),
                    DATEADD(MOD(:I * 365 / %1, 365) DAY TO DATE '2025-01-01'), 'EV' || MOD(:I, 97), 'K' || :I,
                    100000000 + MOD(:I * 3 + :J * 11, 40) * 531441,
                    IIF(:J < 2, 100.25 + :J, 0), IIF(:J >= 2, IIF(:J = 4, 100.25, 100.25 + 0.5), 0),
                    LPAD(MOD(:I, 13) + 1, 2, '0'), :I, IIF(MOD(:I, 5) = 0, '12345678900', '52998224725'),
                    '33903000', '001', '1234', '5', '99887', '1', '17115111', 'HISTORICO DO LANCAMENTO ' || :I);
            J = J + 1;
        END
        I = I + 1;
    END
END^
SET TERM ; ^
)")
        .arg(entradas)
        .arg(entradas + entradas / 10);
}

// Fetches a read whole, as the database hands it over.
int leTudo(data::TFDConnection &conexao, const QString &sql) {
    int linhas = 0;
    conexao.run(db::Transaction::Mode::ReadOnly, [&](db::Transaction &tr) {
        db::Statement st(tr, sql);
        if (st.parameterIndex(QStringLiteral("TIPO")) >= 0)
            st.bind(QStringLiteral("TIPO"), 1);
        if (st.parameterIndex(QStringLiteral("TESOURO")) >= 0)
            st.bind(QStringLiteral("TESOURO"), QStringLiteral("100"));
        st.execute();
        while (st.fetch())
            ++linhas;
    });
    return linhas;
}

QByteArray cargaAgora() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

void diz(const QString &texto) {
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

} // namespace

// The group's lines written by the database in one server-side block, as the numbering does.
const char *const kBlocoPorEntrada = R"(
EXECUTE BLOCK AS
    DECLARE N INTEGER = 0;
    DECLARE U VARCHAR(40); DECLARE IE INTEGER; DECLARE D DATE; DECLARE EV VARCHAR(20); DECLARE CH VARCHAR(40);
BEGIN
    UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA IN (1, 5);
    FOR SELECT DISTINCT COALESCE(C.UE, '100'), IIF(C.IE = 0, 1, C.IE), C.DATAE, COALESCE(C.EVENTO, 'NC'),
               COALESCE(C.CHAVE, 'NC') FROM CONDIA_TCE C WHERE C.UG <> 2 ORDER BY 3, 2, 1, 4, 5
               INTO :U, :IE, :D, :EV, :CH DO
    BEGIN
        N = N + 1;
        UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = :N WHERE C.DATAE = :D AND COALESCE(C.EVENTO, 'NC') = :EV
            AND COALESCE(C.CHAVE, 'NC') = :CH AND COALESCE(C.UE, '100') = :U
            AND IIF(C.IE = 0, 1, C.IE) IS NOT DISTINCT FROM :IE AND C.UG <> 2;
    END
    UPDATE TABEMPRESA SET TRAVADIARIO = '2025-12-31' WHERE EMPRESA = 1;
    UPDATE TABEMPRESA SET TRAVADIARIO = '2025-06-30' WHERE EMPRESA = 5;
END)";

const char *const kUmUpdate = R"(
EXECUTE BLOCK AS
BEGIN
    UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA IN (1, 5);
    UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = C.PK_CONDIA_TCE WHERE C.UG <> 2;
    UPDATE TABEMPRESA SET TRAVADIARIO = '2025-12-31' WHERE EMPRESA = 1;
    UPDATE TABEMPRESA SET TRAVADIARIO = '2025-06-30' WHERE EMPRESA = 5;
END)";

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("entradas"), QStringLiteral("journal entries"), QStringLiteral("N"),
                      QStringLiteral("40000")});
    parser.addOption({QStringLiteral("rodadas"), QStringLiteral("rounds of each kind"), QStringLiteral("R"),
                      QStringLiteral("3")});
    parser.addOption({QStringLiteral("sem-bloco"), QStringLiteral("skip the per-entry server-side block")});
    parser.process(app);
    const int entradas = parser.value(QStringLiteral("entradas")).toInt();
    const int rodadas = parser.value(QStringLiteral("rodadas")).toInt();
    const bool bloco = !parser.isSet(QStringLiteral("sem-bloco"));

    const QByteArray carga = cargaAgora();
    QElapsedTimer t;
    t.start();
    test::TestDatabase::Options o;
    o.seedSql = diario(entradas);
    test::TestDatabase db(o);
    diz(QStringLiteral("journal of %1 entries, %2 lines built in %3 s")
            .arg(entradas)
            .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE")).toString())
            .arg(t.elapsed() / 1000.0, 0, 'f', 1));
    db.detach();

    test::FakeDialogService dialogs;
    data::TFDConnection conexao;
    conexao.Params() = db.settings();
    QTemporaryDir saida;
    SemTela tela;
    // Every number cleared: the numbering has to write every line of the group.
    auto limpa = [&] {
        conexao.ExecSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                       "UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA IN (1, 5); "
                                       "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE UG <> 2; "
                                       "UPDATE TABEMPRESA SET TRAVADIARIO = '2025-12-31' WHERE EMPRESA = 1; "
                                       "UPDATE TABEMPRESA SET TRAVADIARIO = '2025-06-30' WHERE EMPRESA = 5; END"));
    };
    auto cronometra = [](const std::function<void()> &f) {
        QElapsedTimer r;
        r.start();
        f();
        return r.elapsed() / 1000.0;
    };
    auto roda = [&](bool renumera) {
        if (renumera)
            limpa();
        TLivroDiario ld(conexao, 2025, saida.path() + QStringLiteral("/"), tela);
        return cronometra([&] { ld.GeraLivroDiario2018(QStringLiteral("1")); });
    };
    roda(true); // warm-up
    std::vector<double> completa, escrita, porEntrada, umUpdate, leitura;
    int lidas = 0;
    for (int i = 0; i < rodadas; ++i) {
        completa.push_back(roda(true));
        escrita.push_back(roda(false));
        if (bloco)
            porEntrada.push_back(cronometra([&] { conexao.ExecSQL(QString::fromLatin1(kBlocoPorEntrada)); }));
        umUpdate.push_back(cronometra([&] { conexao.ExecSQL(QString::fromLatin1(kUmUpdate)); }));
        roda(true); // the journal numbered again for the reads
        leitura.push_back(cronometra([&] {
            lidas = leTudo(conexao, SqlLinhasDoDiario(1)) + leTudo(conexao, SqlHistoricosDoDiario(1));
        }));
    }
    const double c = mediana(completa), e = mediana(escrita);
    diz(QStringLiteral("load average before: %1").arg(QString::fromLatin1(carga)));
    diz(QStringLiteral("run with numbering: %1 s (median of %2)").arg(c, 0, 'f', 2).arg(rodadas));
    diz(QStringLiteral("run without numbering (writing): %1 s").arg(e, 0, 'f', 2));
    diz(QStringLiteral("numbering: %1 s").arg(c - e, 0, 'f', 2));
    if (bloco)
        diz(QStringLiteral("the database's own numbering block (one UPDATE per entry): %1 s")
                .arg(mediana(porEntrada), 0, 'f', 2));
    diz(QStringLiteral("one UPDATE writing every line of the group: %1 s").arg(mediana(umUpdate), 0, 'f', 2));
    diz(QStringLiteral("the reads alone (%1 rows fetched): %2 s").arg(lidas).arg(mediana(leitura), 0, 'f', 2));
    diz(QStringLiteral("load average after: %1").arg(QString::fromLatin1(cargaAgora())));
    return 0;
}
