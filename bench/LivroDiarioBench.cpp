// Times the journal book on a year-shaped group journal and prints the medians of alternating rounds:
//
//   livro_diario_bench [--entradas N] [--rodadas R]
//
// The journal: N entries (default 40,000) of five lines each (200,000 lines), spread over the days of
// 2025 and over three units and the treasury (lines without unit), with the court's columns filled.
// Rounds alternate between a journal that must be renumbered (one line's number cleared first) and a
// current one (numbering skipped), so the numbering time is the difference of the two medians and the
// writing time the current round's. Beside them, the database's own time for the same work: the
// numbering done in one server-side block (the same selection and one UPDATE per entry) and the lines'
// query fetched whole.

#include "bench/Mediana.h"

#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "reports_in46_in52/journal/TLivroDiario.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (3, 'FUNDO', 3, '2025-12-31', NULL);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP, COD_TESOURO) VALUES (1, '020101', 100, '020101');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP) VALUES (2, '020201', 101);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP) VALUES (3, '020301', 102);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, CODAUDESP) VALUES (4, '020401', 103);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 'N', '020101');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 2, 1, 'N', '020201');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 3, 3, 'N', '020301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (4, 4, 1, 'N', '020401');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO) VALUES (1, '331110100');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO) VALUES (2, '211110100');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO) VALUES (3, '111110201');
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE I INTEGER = 0;
    DECLARE J INTEGER;
BEGIN
    WHILE (I < %1) DO
    BEGIN
        J = 0;
        WHILE (J < 5) DO
        BEGIN
            INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, CREDI, EVTCE,
                                    NDOC, FORN_IDENT, CDCATEC, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML,
                                    CODRE, DISCRI)
            VALUES (:I * 5 + :J + 1, IIF(MOD(:I, 7) = 0, 3, 1),
                    DECODE(MOD(:I, 4), 0, NULL, 1, '101', 2, '102', '103'), IIF(MOD(:I, 50) = 0, 0, 2),
                    DATEADD(MOD(:I * 365 / %1, 365) DAY TO DATE '2025-01-01'), 'EV' || MOD(:I, 97), 'K' || :I,
                    DECODE(:J, 0, '331110100', 1, '331110100', 2, '111110201', '211110100'),
                    IIF(:J < 2, 100.25 + :J, 0), IIF(:J >= 2, IIF(:J = 4, 100.25, 100.25 + 0.5), 0),
                    LPAD(MOD(:I, 13) + 1, 2, '0'), :I, '52998224725', '33903000', '001', '1234', '5', '99887',
                    '1', '17115111', 'HISTORICO DO LANCAMENTO ' || :I);
            J = J + 1;
        END
        I = I + 1;
    END
END^
SET TERM ; ^
)")
        .arg(entradas);
}

void diz(const QString &texto) {
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("entradas"), QStringLiteral("journal entries"), QStringLiteral("N"),
                      QStringLiteral("40000")});
    parser.addOption({QStringLiteral("rodadas"), QStringLiteral("rounds of each kind"), QStringLiteral("R"),
                      QStringLiteral("3")});
    parser.process(app);
    const int entradas = parser.value(QStringLiteral("entradas")).toInt();
    const int rodadas = parser.value(QStringLiteral("rodadas")).toInt();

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
    auto roda = [&](bool renumera) {
        if (renumera) {
            // the year-end lock covers every line: lifted for the test's own change
            conexao.ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 1"));
            conexao.ExecSQL(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE = 7"));
            conexao.ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2025-12-31' WHERE EMPRESA = 1"));
        }
        TLivroDiario ld(conexao, 2025, saida.path() + QStringLiteral("/"), tela);
        QElapsedTimer r;
        r.start();
        ld.GeraLivroDiario2018(QStringLiteral("1"));
        return r.elapsed() / 1000.0;
    };
    roda(true); // warm-up
    std::vector<double> completa, escrita, banco;
    for (int i = 0; i < rodadas; ++i) {
        completa.push_back(roda(true));
        escrita.push_back(roda(false));
        // The database's own numbering: the same selection and updates inside one block.
        QElapsedTimer r;
        r.start();
        conexao.ExecSQL(QStringLiteral(R"(
EXECUTE BLOCK AS
    DECLARE N INTEGER = 0;
    DECLARE U VARCHAR(40); DECLARE IE INTEGER; DECLARE D DATE; DECLARE EV VARCHAR(20); DECLARE CH VARCHAR(40);
BEGIN
    UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 1;
    FOR SELECT DISTINCT COALESCE(C.UE, '100'), IIF(C.IE = 0, 1, C.IE), C.DATAE, COALESCE(C.EVENTO, 'NC'),
               COALESCE(C.CHAVE, 'NC') FROM CONDIA_TCE C ORDER BY 3, 2, 1, 4, 5 INTO :U, :IE, :D, :EV, :CH DO
    BEGIN
        N = N + 1;
        UPDATE CONDIA_TCE C SET C.SEQ_SAGRES = :N WHERE C.DATAE = :D AND COALESCE(C.EVENTO, 'NC') = :EV
            AND COALESCE(C.CHAVE, 'NC') = :CH AND COALESCE(C.UE, '100') = :U
            AND IIF(C.IE = 0, 1, C.IE) IS NOT DISTINCT FROM :IE;
    END
    UPDATE TABEMPRESA SET TRAVADIARIO = '2025-12-31' WHERE EMPRESA = 1;
END)"));
        banco.push_back(r.elapsed() / 1000.0);
    }
    const double c = mediana(completa), e = mediana(escrita), b = mediana(banco);
    diz(QStringLiteral("run with numbering: %1 s (median of %2)").arg(c, 0, 'f', 2).arg(rodadas));
    diz(QStringLiteral("run without numbering (writing): %1 s").arg(e, 0, 'f', 2));
    diz(QStringLiteral("numbering: %1 s; the database's own numbering block: %2 s").arg(c - e, 0, 'f', 2).arg(b, 0, 'f', 2));
    return 0;
}
