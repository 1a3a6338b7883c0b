/*
 * Pins down which message box, if any, and which connection recovery ErrorRules::decide gives for
 * each kind of failure. The expectations come from rows(), which joins hand-written rows with the
 * shared database cases, each expanded for two kinds of error. One parameterised test runs decide
 * on each row, and a second test reads the same rows to see that the rule tables are covered, so a
 * new rule needs a row with exactly its name. The remaining tests check the client code table as a
 * whole, the ASCII case functions and the masking of connection parameters. Facts are built by
 * hand, so no database is needed here.
 */
#include "core/errors/ErrorRules.h"

#include <gtest/gtest.h>

#include <QSet>

using vesko::ui::Icon;
using K = ErrorFacts::Kind;
using R = ConnectionRecovery;

namespace {

// Shared by the expected texts for a missing field, an unknown table and an unknown column. The
// changed field type names another menu entry, so its row spells out its own path.
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// One row per rule of every step. `rule` names the rule that must decide (empty: nothing is shown).
struct Row {
    // Compared by content with the name that decide returns. It must not be null, because PrintTo
    // and the test read its first character. Several rows may carry the same name when one rule
    // needs more than one example.
    const char *rule;
    K kind;
    QString message;
    // Nonzero only in the ClientCode rows; the other kinds are decided with code 0.
    long long code;
    // Passed to decide beside the support text. It changes the result for an access violation,
    // which is shown with true and hidden with false.
    bool debugger;
    // Caption, text and icon are compared only when `rule` is not empty, so rows that show nothing
    // leave them blank.
    QString caption;
    QString text;
    Icon icon;
    R recovery;
};

// GoogleTest finds this function through the namespace of Row and uses it to print the parameter,
// instead of dumping the bytes of the struct. The kind is printed as the enumerator's value plus
// 1, and the message is cut to 40 characters to keep the line short.
void PrintTo(const Row &row, std::ostream *os) {
    *os << "kind " << static_cast<int>(row.kind) + 1 << " | " << (*row.rule ? row.rule : "nothing shown")
        << " | " << row.message.left(40).toStdString();
}

// Handed to decide as the support text. The row for code 335544404 expects it at the end of the
// box, which proves that the text comes from the caller and not from the rule table.
const QString kSupport = QStringLiteral("Suporte: 0800 000 0000");

// The database rules of steps 2 and 3 (same texts; the connection failure differs in its form).
struct DbCase {
    // Copied unchanged into both rows made from this case, so the rule must have the same name in
    // both steps.
    const char *rule;
    QString message;
    QString caption;
    QString text;
    Icon icon;
    // True only for the network failure. rows() turns it into Reopen for DatabaseAccess and
    // ShowParametersAndReopen for OtherDatabase; false becomes None in both.
    bool connection;
};

// Each message is a sample that must reach the named rule, and the text shows what the rule takes
// out of it. From "qrCliente: Field 'MEXER' not found" come the field between the quotes and the
// table before the colon. "Key violation" alone gets a warning icon and a fixed text, while "Key
// violation. PK_CADCLI" must fall to the other key rule, which repeats the message after its own
// words.
std::vector<DbCase> databaseCases() {
    const QString at = QStringLiteral("Atenção");
    // Caption for the two cases where the database structure does not match the program: a missing
    // field and a changed field type. The other cases use the general caption.
    const QString est = QStringLiteral("ERRO DE ESTRUTURA");
    // Used both as the input and as the end of the expected text, because this rule puts its own
    // words in front of the unchanged message.
    const QString unable = QStringLiteral("Unable to complete network request to host \"srv\".");
    // The range cases show how a message is taken apart. For 150 in 'PercConsumo' with range 0 to
    // 100, the field gets a readable name and the value and upper limit get a percent sign, giving
    // 150%, 0 and 100%; the lower limit stays bare. The value 3000000000 does not fit a signed
    // 32-bit integer, and both limits of 'UG' are the ends of that type, so the numbers must come
    // through digit for digit. The last case matches no special wording and is shown as it stands.
    return {
        {"field not found", QStringLiteral("qrCliente: Field 'MEXER' not found"), est,
         QStringLiteral(
             "O Campo \"MEXER\" não foi encontrado na tabela qrCliente!! \rAtualize a estrutura dos "
             "arquivos!!!\r") +
             kComo +
             QStringLiteral("\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                            "tabelas\"-\"PRONEL\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
         Icon::Information, false},
        {"field type changed", QStringLiteral("cdsXML: Field 'VALOR' is not of the expected type"), est,
         QStringLiteral(
             "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
             "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
             "\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a "
             "\"Definição das tabelas\" pela internet no site."),
         Icon::Information, false},
        {"key violation (whole message)", QStringLiteral("Key violation"), at,
         QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), Icon::Warning, false},
        {"master has details", QStringLiteral("Master has detail records. Cannot delete or modify."), at,
         QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s)."
                        "\r\rVerifique e tente novamente..."),
         Icon::Information, false},
        {"invalid date", QStringLiteral("'31/02/2025' is not a valid date"), at,
         QStringLiteral("Data inválida, favor redigitá-la."), Icon::Information, false},
        {"must have a value", QStringLiteral("Field 'NOME' must have a value"), at,
         QStringLiteral("O Campo 'NOME' deve ser preenchido!!"), Icon::Information, false},
        {"record locked", QStringLiteral("Record locked by another user. Table: CADCLI"), at,
         QStringLiteral(
             "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
             "ou tente mais tarde."),
         Icon::Information, false},
        {"record deleted", QStringLiteral("Record/Key deleted"), at,
         QStringLiteral("Este registro foi excluído por outro usuário!!"), Icon::Information, false},
        {"field value required", QStringLiteral("Field value required. Field: NOME"), at,
         QStringLiteral("O Campo NOME deve ser preenchido!!"), Icon::Information, false},
        {"closed dataset", QStringLiteral("Cannot perform this operation on a closed dataset"), at,
         QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"), Icon::Information, false},
        {"no default printer", QStringLiteral("There is no default printer currently selected"), at,
         QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."), Icon::Information,
         false},
        {"table does not exist", QStringLiteral("Table does not exist. File: CADCLI.DB"), at,
         QStringLiteral("O Arquivo não existe. -> CADCLI.DB"), Icon::Information, false},
        {"not in edit mode", QStringLiteral("cdsAux: Dataset not in edit or insert mode"), at,
         QStringLiteral("O Arquivo não está em modo edição ou inserção!!"), Icon::Information, false},
        {"cannot focus", QStringLiteral("Cannot focus a disabled or invisible window"), at,
         QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"), Icon::Information,
         false},
        {"empty dataset", QStringLiteral("Cannot perform this operation on an empty dataset"), at,
         QStringLiteral("Operação inválida em uma tabela vazia!!"), Icon::Information, false},
        {"circular datalink", QStringLiteral("Circular datalinks are not allowed"), at,
         QStringLiteral("Ocorreu um Circular Datalink!!"), Icon::Information, false},
        {"invalid floating point", QStringLiteral("'1,2.3' is not a valid floating point value"), at,
         QStringLiteral("Número inválido favor redigitá-lo!"), Icon::Information, false},
        {"key violation (within message)", QStringLiteral("Key violation. PK_CADCLI"), at,
         QStringLiteral(
             "Violação de chave primária! Código já existe! Verifique! \rKey violation. PK_CADCLI"),
         Icon::Information, false},
        {"invalid input value", QStringLiteral("Invalid input value.  Use escape key to abandon changes"), at,
         QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                        "conteúdo anterior"),
         Icon::Information, false},
        {"value out of range",
         QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
         at,
         QStringLiteral(
             "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
             "deve estar entre  <0>  e  <100%>"),
         Icon::Information, false},
        {"value out of range",
         QStringLiteral("7 is not a valid value for field 'PercPerda'. The allowed range is 1 to 5"), at,
         QStringLiteral(
             "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
             "estar entre  <1>  e  <5%>"),
         Icon::Information, false},
        // A field whose name holds "to" must not cut the range short; a field that is no percentage
        // shows its numbers bare.
        {"value out of range",
         QStringLiteral("9 is not a valid value for field 'Desconto'. The allowed range is 1 to 3"), at,
         QStringLiteral(
             "O Valor Informado de: <9> é Inválido!!  O Valor do Campo  <Desconto>  deve estar entre  "
             "<1>  e  <3>"),
         Icon::Information, false},
        {"value out of range",
         QStringLiteral("3000000000 is not a valid value for field 'UG'. The allowed range is -2147483648 to "
                        "2147483647"),
         at,
         QStringLiteral("O Valor Informado de: <3000000000> é Inválido!!  O Valor do Campo  <UG>  deve estar "
                        "entre  <-2147483648>  e  <2147483647>"),
         Icon::Information, false},
        {"unable to complete", unable, at, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + unable,
         Icon::Information, true},
        {"message itself", QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), at,
         QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), Icon::Information, false},
    };
}

// Builds the full list anew on each call: 20 rows written out here plus two for each of the 25
// database cases, 70 in all. Both the parameterised test and the coverage test call it, so they
// see the same expectations.
std::vector<Row> rows() {
    const QString at = QStringLiteral("Atenção");
    // Caption for the unknown table and unknown column rows, where the fix is to update the
    // structure.
    const QString est = QStringLiteral("ERRO DE ESTRUTURA");
    // Message shared by the client code rows, so their results differ through the code alone. It
    // shows which codes append the message: 335544324, 335544402 and 335544415 end with it, while
    // 335544321, 335544404 and 335544741 must leave it out.
    const QString net = QStringLiteral("connection rejected by remote interface");
    // Some rows work in pairs that differ in one field. The vendor library message meets its own
    // rule as DatabaseAccess but is merely echoed as OtherDatabase, and the access violation
    // appears or not with the debugger flag. In the multi-line messages the name is on the second
    // line: "VESKO_X" for the table, and "A.VALORX" for the column, kept with its prefix. An empty
    // message still gives a box for kind Other, unlike for the two database kinds.
    std::vector<Row> out{
        // Step 1: client codes, one row per kind of tail, and the unknown code that shows nothing.
        {"client code 335544321", K::ClientCode, net, 335544321, false, at,
         QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"), Icon::Information,
         R::None},
        {"client code 335544324", K::ClientCode, net, 335544324, false, at,
         QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + net,
         Icon::Information, R::None},
        {"client code 335544402", K::ClientCode, net, 335544402, false, at,
         QStringLiteral("Internal ERROR. ") + net, Icon::Information, R::None},
        {"client code 335544415", K::ClientCode, net, 335544415, false, at,
         QStringLiteral("Internal ERROR. ") + net, Icon::Information, R::None},
        {"client code 335544404", K::ClientCode, net, 335544404, false, at,
         QStringLiteral(
             "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ") +
             kSupport,
         Icon::Information, R::None},
        {"client code 335544741", K::ClientCode, net, 335544741, false, at,
         QStringLiteral(
             "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
             "\rlocalidade selecionada ou tente mais tarde."),
         Icon::Information, R::None},
        {"", K::ClientCode, net, 335544999, false, {}, {}, Icon::None, R::None},
        // Step 2's own rule; the same message is no longer special as another database error.
        {"vendor library architecture", K::DatabaseAccess,
         QStringLiteral("Cannot load vendor library [libfbclient.so]. Wrong ARCHITECTURE"), 0, false, at,
         QStringLiteral(
             "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e "
             "32 bits (x86).\r\rCannot load vendor library [libfbclient.so]. Wrong ARCHITECTURE"),
         Icon::Error, R::None},
        {"message itself", K::OtherDatabase,
         QStringLiteral("Cannot load vendor library [libfbclient.so]. Wrong ARCHITECTURE"), 0, false, at,
         QStringLiteral("Cannot load vendor library [libfbclient.so]. Wrong ARCHITECTURE"), Icon::Information,
         R::None},
        // An empty database message shows nothing in either step.
        {"", K::DatabaseAccess, QString(), 0, false, {}, {}, Icon::None, R::None},
        {"", K::OtherDatabase, QString(), 0, false, {}, {}, Icon::None, R::None},
        // Step 4.
        {"conversion", K::Conversion, QStringLiteral("'20x5' não é um número inteiro válido"), 0, false, at,
         QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                        "permitida! O seguinte Erro Ocorreu:'20x5' não é um número inteiro válido"),
         Icon::Information, R::None},
        // Step 5: only a developer with a debugger sees it.
        {"access violation", K::AccessViolation, QStringLiteral("Access violation at address 0"), 0, true, at,
         QStringLiteral(
             "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
             "módulo que você está operando\r e contate seu representante...\r\rAccess violation at "
             "address 0"),
         Icon::Information, R::None},
        {"",
         K::AccessViolation,
         QStringLiteral("Access violation at address 0"),
         0,
         false,
         {},
         {},
         Icon::None,
         R::None},
        // Step 6.
        {"table unknown", K::Other, QStringLiteral("Table unknown\nVESKO_X\nAt line 1, column 15"), 0, false,
         est,
         QStringLiteral(
             "A Tabela \"VESKO_X\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
             "arquivos!!!\r") +
             kComo +
             QStringLiteral("\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                            "tabelas\"-\"PRONEL\" pelo atualizador automático ou pela internet no site. "),
         Icon::Information, R::None},
        {"column unknown", K::Other, QStringLiteral("Column unknown\nA.VALORX\nAt line 1, column 8"), 0,
         false, est,
         QStringLiteral("O Campo \"A.VALORX\" não foi encontrado na tabela !! \rAtualize a estrutura dos "
                        "arquivos!!!\r") +
             kComo +
             QStringLiteral(
                 "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                 "tabelas\"-\"PRONEL\" através do módulo \"atualizador automático via internet\" ou "
                 "pelo site."),
         Icon::Information, R::None},
        {"unable to complete", K::Other, QStringLiteral("unable to complete network request"), 0, false, at,
         QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"),
         Icon::Information, R::ShowParametersAndReopen},
        {"other error", K::Other, QStringLiteral("Não é possível criar o diretório: /x/"), 0, false, at,
         QStringLiteral("O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x/"),
         Icon::Information, R::None},
        {"other error", K::Other, QString(), 0, false, at,
         QStringLiteral("O seguinte erro ocorreu...\rErro:"), Icon::Information, R::None},
        // The silent abort of an operation is never shown, whatever its text.
        {"", K::Silent, QStringLiteral("Operation aborted"), 0, true, {}, {}, Icon::None, R::None},
    };
    // Every database rule in both steps that use them.
    for (const DbCase &c : databaseCases()) {
        // An error of kind DatabaseAccess reopens the connection without showing its parameters.
        out.push_back({c.rule, K::DatabaseAccess, c.message, 0, false, c.caption, c.text, c.icon,
                       c.connection ? R::Reopen : R::None});
        // Same message, caption, text and icon as the row above; only the kind and, for the
        // network failure, the recovery differ.
        out.push_back({c.rule, K::OtherDatabase, c.message, 0, false, c.caption, c.text, c.icon,
                       c.connection ? R::ShowParametersAndReopen : R::None});
    }
    return out;
}

// Needs no members of its own: it exists to give the parameterised test its Row type.
class HandlerRules : public ::testing::TestWithParam<Row> {};

TEST_P(HandlerRules, DecidesAsTheRowSays) {
    // The reference stays valid for the whole test, because GoogleTest keeps the parameter alive
    // while the test runs.
    const Row &row = GetParam();
    // The second field is the same for each row, so results can differ only through kind, message,
    // code and the debugger flag.
    const HandlerDecision d = ErrorRules::decide(
        ErrorFacts{row.kind, QStringLiteral("T"), row.message, row.code}, {kSupport, row.debugger});
    // Checked before the box, so that a wrong text is reported together with the rule that really
    // decided. Without this line, two rules giving equal boxes could be swapped unnoticed.
    EXPECT_EQ(d.rule.toStdString(), row.rule);
    // Nothing shown also means nothing done: there must be no box and no recovery. The early
    // return keeps the checks below from reading a box that is not there.
    if (QLatin1String(row.rule).isEmpty()) {
        EXPECT_FALSE(d.box.has_value());
        EXPECT_EQ(d.recovery, R::None);
        return;
    }
    // Fatal on purpose: the lines below dereference the optional, which must not be done when it
    // is empty.
    ASSERT_TRUE(d.box.has_value());
    EXPECT_EQ(d.box->caption, row.caption);
    // Exact comparison, including each \r and each space, so any change of wording in a rule must
    // be repeated in its row.
    EXPECT_EQ(d.box->text, row.text);
    EXPECT_EQ(d.box->icon, row.icon);
    EXPECT_EQ(d.recovery, row.recovery);
}

// rows() reads kComo and kSupport, which are defined earlier in this source and so are initialised
// before it runs. No name generator is given, so tests are named by their index: the first is
// EveryStep/HandlerRules.DecidesAsTheRowSays/0, and a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(EveryStep, HandlerRules, ::testing::ValuesIn(rows()));

// The rows above must reach every rule of every table: a rule that no row decides is either shadowed
// by an earlier one or untested.
TEST(HandlerRuleTables, EveryRuleIsReachedByARow) {
    // Holds the names the rows expect, not results from decide. The parameterised test proves that
    // each row is really decided by its named rule, so coverage rests on both tests together.
    // Repeated names merge, and the empty name of rows that show nothing does no harm, since only
    // names from the rule tables are looked up.
    QSet<QString> decided;
    for (const Row &row : rows())
        decided.insert(QString::fromLatin1(row.rule));
    for (const auto &rule : ErrorRules::databaseRules())
        EXPECT_TRUE(decided.contains(QString::fromLatin1(rule.name))) << rule.name;
    for (const auto &rule : ErrorRules::otherRules())
        EXPECT_TRUE(decided.contains(QString::fromLatin1(rule.name))) << rule.name;
    // This rule is not part of the two lists and has its own accessor, so it needs its own check.
    EXPECT_TRUE(decided.contains(QString::fromLatin1(ErrorRules::vendorLibraryRule().name)));
}

// Goes through the table itself instead of the sample rows, so a newly added code is checked
// without writing a row for it.
TEST(HandlerRuleTables, EveryClientCodeShowsItsOwnText) {
    QSet<long long> codes;
    for (const auto &rule : ErrorRules::clientCodeRules()) {
        // Must come before the insert, otherwise each code would find itself. A second entry with
        // the same code fails here and also leaves the final count one short.
        EXPECT_FALSE(codes.contains(rule.code)) << rule.code;
        codes.insert(rule.code);
        // "<msg>" is a marker that can be recognised at the end of the text.
        const HandlerDecision d = ErrorRules::decide(
            ErrorFacts{K::ClientCode, {}, QStringLiteral("<msg>"), rule.code}, {kSupport, false});
        ASSERT_TRUE(d.box.has_value()) << rule.code;
        EXPECT_EQ(d.box->caption, QStringLiteral("Atenção"));
        // Only the start is compared, because a tail such as the message or the support text may
        // follow. fromUtf16 is given no length, so the rule's text has to end with a zero
        // character.
        EXPECT_TRUE(d.box->text.startsWith(QString::fromUtf16(rule.text))) << rule.code;
        // Tests both directions: a rule with the Message tail must end with the marker, and a rule
        // with another tail must not.
        EXPECT_EQ(d.box->text.endsWith(QStringLiteral("<msg>")), rule.tail == ErrorRules::Tail::Message);
    }
    // Guards against an empty or shortened table, for which the loop alone would pass. Adding or
    // removing a code means changing this number.
    EXPECT_EQ(codes.size(), 25);
}

// Accented letters must stay as they are, which QString::toUpper and toLower would not ensure. In
// the first example "ç" and "ã" stay small among capitals; in the second "Ç" and "Ã" stay capital
// among small letters.
TEST(HandlerRuleTables, OnlyAsciiLettersChangeCase) {
    EXPECT_EQ(ErrorRules::asciiUpper(QStringLiteral("Operação não")), QStringLiteral("OPERAçãO NãO"));
    EXPECT_EQ(ErrorRules::asciiLower(QStringLiteral("OPERAÇÃO Não")), QStringLiteral("operaÇÃo não"));
}

// The masking must ignore case and handle overlaps. When the password contains the user name,
// masking the shorter name first would break up the password and leave its remaining letters
// readable, so the last check expects a single mask between "x-" and "-y".
TEST(ConnectionParameters, ShowServerAndDatabaseWithTheAccountMasked) {
    // The mask has a fixed length of eleven. The user names and passwords masked below have 5 to 9
    // characters, so the stars do not give away the real length.
    const QString eleven = QStringLiteral("***********");
    // The database comes first in the result although the server is the first argument, with \r
    // between them. The user name and password get no line of their own. The checks below pass an
    // empty server and expect the Server line to be left out, with no trailing \r. The file name
    // shares the letters QUVA with the user name, but a partial match is not masked.
    EXPECT_EQ(ErrorRules::maskedConnectionParameters(QStringLiteral("srv"),
                                                     QStringLiteral("/dados/ARQ2025/QUVA2025.FDB"),
                                                     QStringLiteral("ZRVQUVA8"), QStringLiteral("segredo")),
              QStringLiteral("Database=/dados/ARQ2025/QUVA2025.FDB\rServer=srv"));
    // Wherever the user name or password turn up, in any case, they are masked.
    EXPECT_EQ(ErrorRules::maskedConnectionParameters(QString(),
                                                     QStringLiteral("/home/zrvquva8/Segredo/Q.FDB"),
                                                     QStringLiteral("ZRVQUVA8"), QStringLiteral("segredo")),
              QStringLiteral("Database=/home/") + eleven + u'/' + eleven + QStringLiteral("/Q.FDB"));
    // An empty password masks nothing (rather than everything).
    EXPECT_EQ(
        ErrorRules::maskedConnectionParameters(QString(), QStringLiteral("/d/Q.FDB"), QString(), QString()),
        QStringLiteral("Database=/d/Q.FDB"));
    // A password holding the user name is masked whole.
    EXPECT_EQ(ErrorRules::maskedConnectionParameters(QString(), QStringLiteral("x-adminpass-y"),
                                                     QStringLiteral("admin"), QStringLiteral("adminpass")),
              QStringLiteral("Database=x-") + eleven + QStringLiteral("-y"));
}

} // namespace
