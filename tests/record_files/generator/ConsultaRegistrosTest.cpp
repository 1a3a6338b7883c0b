// A row of a selection read by column names: literals, texts made at run time (which the heap may
// place where an earlier name lived) and a name the selection lacks.
#include "record_files/generator/ConsultaRegistros.h"

#include "record_files/RecordFilesTestSupport.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

TEST(LinhaRegistro, EachNameReadsItsOwnColumnHoweverItsTextWasMade) {
    recordtest::Base base(QString{});
    ConsultaRegistros consultas(base.conexao.attachment());
    LinhaRegistro &l = consultas.abre(QStringLiteral(
        "SELECT CAST('a' AS CHAR(4)) AS COL_A, 'bb' AS COL_B, ' c c ' AS COL_C, 4 AS COL_D FROM RDB$DATABASE"));
    ASSERT_TRUE(l.proxima());
    const struct {
        const char *nome;
        const char *texto;
    } colunas[] = {{"COL_A", "a"}, {"COL_B", "bb"}, {"COL_C", " c c"}, {"COL_D", "4"}};
    // Names of one length made afresh each time, each freed before the next is made: a read that
    // went by where a name's text lives without keeping that text would take another's column.
    for (int volta = 0; volta < 200; ++volta) {
        for (const auto &c : colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            ASSERT_EQ(l.texto(nome), QString::fromUtf8(c.texto)) << c.nome << " round " << volta;
        }
    }
    EXPECT_EQ(l.texto(QStringLiteral("COL_A")), QStringLiteral("a"));
    EXPECT_EQ(l.texto(QStringLiteral("col_b")), QStringLiteral("bb")); // names match without case
    EXPECT_EQ(l.inteiro(QStringLiteral("COL_D")), 4);
    EXPECT_FALSE(l.nulo(QStringLiteral("COL_C")));
    EXPECT_THROW(l.texto(QStringLiteral("COL_E")), vesko::Error);
    EXPECT_FALSE(l.proxima());
}

TEST(ConsultaRegistros, EachTextRunsItsOwnSelectionHoweverItWasMade) {
    recordtest::Base base(QString{});
    ConsultaRegistros consultas(base.conexao.attachment());
    // Texts of one length made afresh each time, each freed before the next is made: an opening
    // that went by where a text lives without keeping that text would run another's statement.
    for (int volta = 0; volta < 40; ++volta) {
        for (int n = 1; n <= 9; ++n) {
            const QString sql = QStringLiteral("SELECT %1 AS N FROM RDB$DATABASE").arg(n);
            LinhaRegistro &l = consultas.abre(sql);
            ASSERT_TRUE(l.proxima());
            ASSERT_EQ(l.inteiro(QStringLiteral("N")), n) << "round " << volta;
            ASSERT_FALSE(l.proxima());
        }
    }
    // A text made once and opened once per row with its own values, and one copy of it: the
    // statement the first opening prepared, bound afresh each time.
    static const QString porLinha = QStringLiteral("SELECT CAST(:V AS INTEGER) * 2 AS DOBRO FROM RDB$DATABASE");
    for (int v = 0; v < 300; ++v) {
        const QString texto = v % 2 ? porLinha : QString(porLinha.constData(), porLinha.size());
        LinhaRegistro &l = consultas.abre(texto, ParametrosRegistro().add(QStringLiteral("V"), v));
        ASSERT_TRUE(l.proxima());
        ASSERT_EQ(l.inteiro(QStringLiteral("DOBRO")), 2 * v);
    }
}
