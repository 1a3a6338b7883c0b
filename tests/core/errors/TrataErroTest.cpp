/*
 * Pins the message boxes that TrataErro shows for a given error text: how many, in what order, and
 * with which caption, icon and wording. A test creates a FakeDialogService, which records boxes in
 * its shown list, and a FakeConsultas, which answers the database reads, then calls TrataErro and
 * compares the record. The dialog fake is not passed to TrataErro, so it must already be alive
 * when the call is made. Texts are mostly compared whole, so a changed line break or blank in a
 * message fails a test.
 */
#include "core/errors/TrataErrosServicos.h"

#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <stdexcept>

using ErrorRules::BloqueioBanco;
using vesko::ui::Icon;

namespace {

// Answers the two database reads of TrataErro from fixed values, or fails them.
class FakeConsultas final : public ErrorRules::TrataErroConsultas {
public:
    // The defaults keep both database checks quiet: "S" with "S" gives no discount explanation,
    // and a lock flag of "N" gives no maintenance box. A test changes just the value it is about.
    QString receitaDetalhe = QStringLiteral("S");
    QString ctaPagDesco = QStringLiteral("S");
    BloqueioBanco bloqueio{QStringLiteral("N"), {}, {}};
    bool falha = false;
    // Counted before the failure check, so a read that throws is counted as well.
    int leituras = 0;

    QString parametroZadiva(const QString &parametro) override {
        ++leituras;
        if (falha)
            throw std::runtime_error("connection refused");
        // Each name other than RECEITA_DETALHE is answered with ctaPagDesco; a check that reads a
        // third parameter would need a branch of its own here.
        return parametro == QLatin1String("RECEITA_DETALHE") ? receitaDetalhe : ctaPagDesco;
    }
    BloqueioBanco bloqueioBanco() override {
        ++leituras;
        if (falha)
            throw std::runtime_error("connection refused");
        return bloqueio;
    }
};

// Head of the foreign key box. The tests append "\n" and the constraint name cut out of the error
// text.
const QString kFk =
    QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Head of the duplicate key box. Unlike the foreign key box, it is followed by the whole error
// text, with its ASCII letters in capitals.
const QString kPk = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Carries the constraint name and the three column names that the discount check looks for. It
// also contains the words PRIMARY and KEY, yet the tests below expect one box for it and never the
// duplicate key box.
const QString kDesconto = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\n"
    "Problematic key value is (\"ID_RECEIT_DESCON_DETALHE\" = 4, \"ID_DESCSUB\" = 1, \"ID_SUBORD\" = 2)");
const QString kBloqueio = QStringLiteral("exception 7\nOPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");

QStringList captions(const vesko::test::FakeDialogService &fake) {
    QStringList out;
    for (const auto &s : fake.shown)
        out << s.message.caption;
    return out;
}

// The checks are independent: FK_DESPES_1 sets off the foreign key box and PK_DESPES, here just a
// table name, sets off the duplicate key box. The foreign key box comes first.
TEST(TrataErro, ForeignAndPrimaryKeyInOneMessageShowTwoBoxes) {
    vesko::test::FakeDialogService fake;
    FakeConsultas db;
    const QString m =
        QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"PK_DESPES\"");
    EXPECT_TRUE(TrataErro(m, db));
    ASSERT_EQ(fake.texts().size(), 2);
    // The detail starts at FK_, after the opening quote, and keeps the closing one, hence
    // FK_DESPES_1" with a single quote at its end.
    EXPECT_EQ(fake.texts()[0], kFk + QStringLiteral("\nFK_DESPES_1\""));
    EXPECT_EQ(fake.texts()[1],
              kPk + QStringLiteral("VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_DESPES_1\" ON TABLE "
                                   "\"PK_DESPES\""));
    EXPECT_EQ(captions(fake), (QStringList{QStringLiteral("Erro"), QStringLiteral("Erro")}));
    for (const auto &s : fake.shown) {
        EXPECT_EQ(s.message.kind, vesko::ui::MessageKind::MessageBox);
        EXPECT_EQ(s.message.icon, Icon::Error);
    }
    EXPECT_EQ(db.leituras, 0); // only the two database checks read the database
}

// A conflict is a warning and not an error, and it suppresses the general "Ocorreram Problemas"
// box. The error text is appended as it came, without a change of case.
TEST(TrataErro, DeadlockShowsOnlyTheConflictBox) {
    vesko::test::FakeDialogService fake;
    FakeConsultas db;
    const QString m = QStringLiteral("deadlock\nupdate conflicts with concurrent update");
    TrataErro(m, db);
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(fake.shown[0].message.icon, Icon::Warning);
    EXPECT_EQ(
        fake.texts()[0],
        QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                       "problema entre em contato com seu representante ou suporte técnico, informando o "
                       "problema abaixo.\r\rDescrição do problema: \r") +
            m);
}

// Each text-only check, alone; the quoted detail runs to the next double quote, or to the end.
TEST(TrataErro, TextChecks) {
    struct Case {
        QString message;
        QString text;
    };
    // The fk_lanc_1 row shows that matching ignores the case of ASCII letters while the detail
    // keeps its own spelling; with no quote after it, the detail runs to the end. The duplicate
    // index and unknown column rows append the capitalised text instead. The arithmetic overflow
    // row matches no check and so falls through to the general box.
    const std::vector<Case> cases{
        {QStringLiteral("exception 3\n\"VALOR_MENOR_ANULADO\" valor"),
         QStringLiteral(
             "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
             "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO\"")},
        {QStringLiteral("violation of fk_lanc_1"), kFk + QStringLiteral("\nfk_lanc_1")},
        {QStringLiteral("attempt to store duplicate value in unique index \"RDB$5\""),
         kPk + QStringLiteral("ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"RDB$5\"")},
        {QStringLiteral("Field 'NOME' must have a value"),
         QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")},
        {QStringLiteral("Column unknown\nvalorx"),
         QStringLiteral(
             "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
             "PRONEL...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
             "Encontrado:COLUMN UNKNOWN\nVALORX")},
        {QStringLiteral("arithmetic overflow"),
         QStringLiteral("Ocorreram Problemas...\rarithmetic overflow")},
        // A trigger's refusal is said in the trigger's own words, without the server's wrapping.
        {QStringLiteral("exception 1\n-E_BLOQUEIO_ENTIDADE\n-Não permitido a gravação do registro! Verifique a "
                        "trava da entidade !\n-At trigger 'TU_RECEIT_VAREC_TCE_TRAVA' line: 7, col: 9"),
         QStringLiteral("Ocorreram Problemas...\rNão permitido a gravação do registro! Verifique a trava da "
                        "entidade !")},
        // Only ASCII letters are upper-cased before matching: lower-case accents are not recognised.
        {QStringLiteral("Operação não permitida, banco de dados bloqueado!"),
         QStringLiteral("Ocorreram Problemas...\rOperação não permitida, banco de dados bloqueado!")},
    };
    for (const Case &c : cases) {
        vesko::test::FakeDialogService fake;
        FakeConsultas db;
        TrataErro(c.message, db);
        // Must be fatal, because the next lines index the first box. It ends the whole test at the
        // first failing case, so the message is printed to tell which one it was.
        ASSERT_EQ(fake.texts().size(), 1) << c.message.toStdString();
        EXPECT_EQ(fake.texts()[0], c.text) << c.message.toStdString();
        EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Erro"));
        EXPECT_EQ(fake.shown[0].message.icon, Icon::Error);
    }
}

TEST(TrataErro, DiscountDetailKeyFollowsTheParameters) {
    struct Case {
        QString receitaDetalhe, ctaPagDesco;
        bool falha;
        bool explains;
    };
    // In these rows the explanation appears when one of the two parameters is not "S". For
    // example, "ME" with "S" explains, while "S" with "S" leaves the general box.
    const std::vector<Case> cases{
        {QStringLiteral("N"), QStringLiteral("S"), false, true},
        {QStringLiteral("ME"), QStringLiteral("S"), false, true},
        {QStringLiteral("S"), QStringLiteral("N"), false, true},
        {QStringLiteral("S"), QStringLiteral("S"), false, false},
        {QString(), QString(), true, false}, // a failed read counts as no box
    };
    for (const Case &c : cases) {
        vesko::test::FakeDialogService fake;
        FakeConsultas db;
        db.receitaDetalhe = c.receitaDetalhe;
        db.ctaPagDesco = c.ctaPagDesco;
        db.falha = c.falha;
        TrataErro(kDesconto, db);
        ASSERT_EQ(fake.shown.size(), 1);
        if (c.explains) {
            EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Atenção"));
            EXPECT_EQ(fake.shown[0].message.icon, Icon::Warning);
            // Only the start and the end of the box are pinned; the advice between them can change
            // without failing this test.
            EXPECT_TRUE(fake.texts()[0].startsWith(QStringLiteral(
                "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r")));
            EXPECT_TRUE(fake.texts()[0].endsWith(QStringLiteral("Descrição do problema: \r") + kDesconto));
        } else {
            EXPECT_EQ(fake.texts()[0], QStringLiteral("Ocorreram Problemas...\r") + kDesconto);
        }
    }
}

// Each block closes its own scope, so one dialog fake is gone before the next is created and the
// box counts start from zero.
TEST(TrataErro, MaintenanceLock) {
    {
        vesko::test::FakeDialogService fake;
        FakeConsultas db; // BLOQBANCO "N": the message itself
        TrataErro(kBloqueio, db);
        ASSERT_EQ(fake.shown.size(), 1);
        EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Erro"));
        EXPECT_EQ(fake.texts()[0], kBloqueio);
    }
    {
        vesko::test::FakeDialogService fake;
        FakeConsultas db;
        // The fields are the flag, the user and that user's message, in that order. The error text
        // does not mention a lock, yet the flag alone brings up the maintenance box, with the text
        // placed after "Erro:".
        db.bloqueio = {QStringLiteral("S"), QStringLiteral("MARIA"), QStringLiteral("Fechamento do mês")};
        TrataErro(QStringLiteral("FALHA CATASTRÓFICA"), db);
        ASSERT_EQ(fake.shown.size(), 1);
        EXPECT_EQ(
            fake.texts()[0],
            QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!"
                           "\r\rA Operação será cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\r"
                           "Mensagem do usuário: Fechamento do mês\r\rErro:FALHA CATASTRÓFICA"));
    }
    {
        vesko::test::FakeDialogService fake;
        FakeConsultas db;
        db.falha = true;
        // A failed read neither escapes from TrataErro nor adds a box of its own; the error text
        // goes on to the general box.
        TrataErro(kBloqueio, db);
        // Said in the lock's own words, without the server's "exception 7".
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Ocorreram Problemas...\rOPERAÇÃO NÃO PERMITIDA, BANCO "
                                                           "DE DADOS BLOQUEADO!")});
    }
}

} // namespace
