/*
 * Decides which message boxes an error deserves and with what text, but shows none itself.
 * decide() switches on the kind in ErrorFacts and, for errors known by their message, takes the
 * first matching row of an ordered rule table, together with the way to recover the connection.
 * trataErroBoxes() works differently: it runs through all of kChecks and collects a box from each
 * check that applies. Apart from what TrataErroConsultas reads for two of those checks, the
 * results depend only on the arguments, since the tables are constant.
 */
#include "core/errors/ErrorRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using vesko::ui::Icon;

namespace ErrorRules {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErro = QStringLiteral("Erro");

// The advice that closes every "structure" message: where in the suite's main module the database
// structure is brought up to date.
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComo = QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
                                     "Base de Dados\" !!!");

QString afterMarker(const QString &message, const QString &marker) {
    // Cuts after the first occurrence. A message without the marker gives an empty string, not the
    // whole message, so the sentence built around it merely lacks the name.
    const qsizetype p = message.indexOf(marker);
    return p < 0 ? QString() : message.mid(p + marker.size());
}

// The message is cut at the first "Field": the table is what comes before it less its last two
// characters (the dataset's name and ": "), the field the text from the second character after
// "Field " (past the opening quote) up to the next quote.
QString fieldOf(const QString &message) {
    // Traced on "Table1: Field 'NOME' not found": "Field" is at 8, so the name starts at 15, the
    // closing quote is at 19, and the result is NOME. Both rules that use this require "Field" in
    // the message, so p is not negative there.
    const qsizetype p = message.indexOf(QLatin1String("Field"));
    const qsizetype start = p + 7;
    if (start >= message.size())
        return {};
    qsizetype end = message.indexOf(QLatin1Char('\''), start);
    // With no closing quote the rest of the message is taken as the name.
    if (end < 0)
        end = message.size();
    return message.mid(start, end - start);
}

QString tableBeforeField(const QString &message) {
    const qsizetype p = message.indexOf(QLatin1String("Field"));
    // For "Table1: Field 'NOME' not found" this keeps 8 - 2 = 6 characters, Table1. The clamp
    // matters when the message starts with "Field": left() with a negative count returns the whole
    // string, and the user would read all of it as the table name.
    return message.left(std::max<qsizetype>(0, p - 2));
}

QString buildFieldNotFound(const QString &m) {
    return QStringLiteral("O Campo \"") + fieldOf(m) + QStringLiteral("\" não foi encontrado na tabela ") +
           tableBeforeField(m) + QStringLiteral("!! ") + u'\r' + kAtualize + u'\r' + kComo +
           QStringLiteral("\r\r") +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"PRONEL\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString buildFieldType(const QString &m) {
    return QStringLiteral("O Tipo do Campo \"") + fieldOf(m) + QStringLiteral("\" foi modificado !!  ") +
           u'\r' + kAtualize + u'\r' +
           QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                          "Dados\" - \"Correção da Estrutura\"!!!") +
           QStringLiteral("\r\r") +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\" pela internet no site.");
}

// "Field 'NOME' must have a value": the name runs from the seventh character to the blank before
// "must have a value", quotes included.
QString buildMustHaveValue(const QString &m) {
    // In "Field 'NOME' must have a value" the marker is at 13, so 13 - 1 - 6 = 6 characters are
    // taken from position 6: 'NOME' with its quotes. The clamp to 0 is needed because mid() with a
    // negative count would run to the end of the message.
    const qsizetype p = m.indexOf(QLatin1String("must have a value"));
    const QString name = m.mid(6, std::max<qsizetype>(0, p - 1 - 6));
    return QStringLiteral("O Campo ") + name + QStringLiteral(" deve ser preenchido!!");
}

QString buildFieldValueRequired(const QString &m) {
    // When the message has no "Field: " part the name is empty, and the sentence is still shown
    // without it.
    return QStringLiteral("O Campo ") + afterMarker(m, QStringLiteral("Field: ")) +
           QStringLiteral(" deve ser preenchido!!");
}

QString buildTableMissing(const QString &m) {
    return QStringLiteral("O Arquivo não existe. -> ") + afterMarker(m, QStringLiteral("File: "));
}

QString buildKeyViolationWithin(const QString &m) {
    return QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m;
}

QString buildMessageItself(const QString &m) {
    // decide() writes facts.shown() over this text when the last database rule is the one that
    // matched, so the raw message is not what the user finally reads.
    return m;
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100": the value, the
// field and the two limits. Each marker is looked for after the previous one, so a field whose name
// holds "to" does not cut the range.
QString buildOutOfRange(const QString &m) {
    static const QString kFirst = QStringLiteral("is not a valid value for field");
    static const QString kSecond = QStringLiteral("The allowed range is");
    // Traced on the example above: the first marker is at 4 and is 30 characters long, so e1 is 34
    // and the field starts at 36, past the blank and the quote. The second marker is at 50, and 50
    // - 3 - 36 = 11 characters give PercConsumo, leaving out the quote, the full stop and the
    // blank.
    const qsizetype p1 = m.indexOf(kFirst);
    const qsizetype e1 = p1 + kFirst.size();
    const qsizetype p2 = m.indexOf(kSecond, e1);
    const QString v = m.left(p1).trimmed();
    QString c, l, u;
    // Without the range part, what follows the first marker is all taken as the field, and both
    // limits stay empty.
    if (p2 < 0) {
        c = m.mid(e1 + 2).trimmed();
    } else {
        c = m.mid(e1 + 2, std::max<qsizetype>(0, p2 - 3 - (e1 + 2))).trimmed();
        const qsizetype e2 = p2 + kSecond.size();
        const qsizetype p3 = m.indexOf(QLatin1String("to"), e2);
        // A range without "to" is read as a lower limit only.
        if (p3 < 0) {
            l = m.mid(e2).trimmed();
        } else {
            l = m.mid(e2, p3 - e2).trimmed();
            u = m.mid(p3 + 2).trimmed();
        }
    }
    // Only a percentage (the stock's consumption and loss) is shown with "%": a vehicle's RENAVAM or a
    // unit code typed too long is a plain number, and "<3000000000%>" misleads the user.
    const bool percentual = c.startsWith(QLatin1String("Perc"), Qt::CaseInsensitive);
    // The sign goes after the value and the upper limit but not after the lower one: <150%>, then
    // <0> and <100%>. Another field that starts with "Perc" gets the sign too, but keeps its own
    // name in the sentence.
    const QString pc = percentual ? QStringLiteral("%") : QString();
    if (c == QLatin1String("PercConsumo"))
        c = QStringLiteral("Percentual de Consumo");
    else if (c == QLatin1String("PercPerda"))
        c = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + v + pc +
           QStringLiteral("> é Inválido!!  O Valor do Campo  <") + c +
           QStringLiteral(">  deve estar entre  <") + l + QStringLiteral(">  e  <") + u + pc +
           QStringLiteral(">");
}

// Step 6 reads the table from the fifteenth character ("Table unknown" and its line feed come first)
// up to the next line feed.
QString buildTableUnknown(const QString &m) {
    // "Table unknown" has 13 characters and its line feed is the fourteenth, so index 14 is the
    // first letter of the name: from "Table unknown", CLIENTES and a further line, the result is
    // CLIENTES.
    const qsizetype start = 14;
    qsizetype end = m.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = m.size();
    // A message that ends with its heading has no name to give, and the quotes in the sentence are
    // then empty.
    const QString table = start < m.size() ? m.mid(start, end - start) : QString();
    return QStringLiteral("A Tabela \"") + table +
           QStringLiteral("\" não foi encontrada no banco de dados !! ") + u'\r' + kAtualize + u'\r' + kComo +
           QStringLiteral("\r\r") +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"PRONEL\" pelo atualizador automático ou pela internet no site. ");
}

QString buildColumnUnknown(const QString &m) {
    // The search runs on an upper-case copy, but the position is used on the original; that works
    // because asciiUpper keeps the length. In "Column unknown", a line feed and C.NOME, the word
    // is at 7, and 7 + 7 + 1 = 15 is the start of C.NOME.
    const qsizetype p = asciiUpper(m).indexOf(QLatin1String("UNKNOWN"));
    const qsizetype start = p + 7 + 1;
    qsizetype end = m.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = m.size();
    const QString column =
        start < m.size() ? m.mid(start, std::min<qsizetype>(end - start, 19999)) : QString();
    return QStringLiteral("O Campo \"") + column + QStringLiteral("\" não foi encontrado na tabela !! ") +
           u'\r' + kAtualize + u'\r' + kComo + QStringLiteral("\r\r") +
           QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"PRONEL\" através do módulo \"atualizador automático via internet\" "
                          "ou pelo site.");
}

QString buildOtherError(const QString &m) {
    return QStringLiteral("O seguinte erro ocorreu...\rErro:") + m;
}

QString buildVendorLibrary(const QString &m) {
    return QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma "
                          "versão e 32 bits (x86).\r\r") +
           m;
}

using T = Condition::Test;
// A condition that always holds, since holds() accepts a null needle. As the second condition it
// leaves the first to decide alone; as both, in the row "other error", it makes that row match any
// message, even an empty one.
constexpr Condition kNone{T::Contains, nullptr};
constexpr const char16_t *kEstrutura = u"ERRO DE ESTRUTURA";
// The same word as kAtencao, as a plain UTF-16 pointer: the rule rows store their captions in that
// form, and boxOf turns them into a QString.
constexpr const char16_t *kAtencaoC = u"Atenção";

// The tables keep one rule to a row, in the order the rules are tried.
// clang-format off
const std::array<MessageRule, 22> kDatabaseRules{{
    {"field not found", {T::Contains, u"Field"}, {T::UpperContains, u"NOT FOUND"}, kEstrutura, Icon::Information,
     nullptr, buildFieldNotFound},
    {"field type changed", {T::Contains, u"Field"}, {T::UpperContains, u"IS NOT OF THE EXPECTED TYPE"},
     kEstrutura, Icon::Information, nullptr, buildFieldType},
    {"key violation (whole message)", {T::Equals, u"Key violation"}, kNone, kAtencaoC, Icon::Warning,
     u"Não foi possível inserir este Registro. Violação de Chave!!", nullptr},
    {"master has details", {T::Equals, u"Master has detail records. Cannot delete or modify."}, kNone, kAtencaoC,
     Icon::Information,
     u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
     u"tente novamente...",
     nullptr},
    {"invalid date", {T::Contains, u"a valid date"}, kNone, kAtencaoC, Icon::Information,
     u"Data inválida, favor redigitá-la.", nullptr},
    {"must have a value", {T::Contains, u"must have a value"}, kNone, kAtencaoC, Icon::Information, nullptr,
     buildMustHaveValue},
    {"record locked", {T::Contains, u"Record locked by another user"}, kNone, kAtencaoC, Icon::Information,
     u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
     u"tarde.",
     nullptr},
    {"record deleted", {T::Equals, u"Record/Key deleted"}, kNone, kAtencaoC, Icon::Information,
     u"Este registro foi excluído por outro usuário!!", nullptr},
    {"field value required", {T::Contains, u"Field value required"}, kNone, kAtencaoC, Icon::Information, nullptr,
     buildFieldValueRequired},
    {"closed dataset", {T::Equals, u"Cannot perform this operation on a closed dataset"}, kNone, kAtencaoC,
     Icon::Information, u"Um Arquivo utilizado por esta janela não está Aberto!!", nullptr},
    {"no default printer", {T::Contains, u"There is no default printer currently selected"}, kNone, kAtencaoC,
     Icon::Information, u"ATENÇÃO! Não existe impressora instala ou definida como padrão.", nullptr},
    {"table does not exist", {T::Contains, u"Table does not exist"}, kNone, kAtencaoC, Icon::Information, nullptr,
     buildTableMissing},
    {"not in edit mode", {T::Contains, u"Dataset not in edit or insert mode"}, kNone, kAtencaoC,
     Icon::Information, u"O Arquivo não está em modo edição ou inserção!!", nullptr},
    {"cannot focus", {T::Contains, u"Cannot focus a disable"}, kNone, kAtencaoC, Icon::Information,
     u"Não é possível focar uma janela invisível ou inexistente!!", nullptr},
    {"empty dataset", {T::Contains, u"empty dataset"}, kNone, kAtencaoC, Icon::Information,
     u"Operação inválida em uma tabela vazia!!", nullptr},
    {"circular datalink", {T::Contains, u"Circular datalinks are not"}, kNone, kAtencaoC, Icon::Information,
     u"Ocorreu um Circular Datalink!!", nullptr},
    {"invalid floating point", {T::Contains, u"is not a valid floating point"}, kNone, kAtencaoC,
     Icon::Information, u"Número inválido favor redigitá-lo!", nullptr},
    {"key violation (within message)", {T::Contains, u"Key violation"}, kNone, kAtencaoC, Icon::Information,
     nullptr, buildKeyViolationWithin},
    {"invalid input value", {T::Contains, u"Invalid input value."}, kNone, kAtencaoC, Icon::Information,
     u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior",
     nullptr},
    {"value out of range", {T::Contains, u"is not a valid value for field"}, kNone, kAtencaoC, Icon::Information,
     nullptr, buildOutOfRange},
    {"unable to complete", {T::UpperContains, u"UNABLE TO COMPLETE"}, kNone, kAtencaoC, Icon::Information,
     nullptr, nullptr, true},
    {"message itself", {T::NotEmpty, nullptr}, kNone, kAtencaoC, Icon::Information, nullptr, buildMessageItself},
}};
// clang-format on

const MessageRule kVendorLibrary{"vendor library architecture",
                                 {T::LowerContains, u"cannot load vendor library"},
                                 {T::LowerContains, u"architecture"},
                                 kAtencaoC,
                                 Icon::Error,
                                 nullptr,
                                 buildVendorLibrary};

// clang-format off
const std::array<MessageRule, 4> kOtherRules{{
    {"table unknown", {T::UpperContains, u"TABLE UNKNOWN"}, kNone, kEstrutura, Icon::Information, nullptr,
     buildTableUnknown},
    {"column unknown", {T::UpperContains, u"COLUMN UNKNOWN"}, kNone, kEstrutura, Icon::Information, nullptr,
     buildColumnUnknown},
    {"unable to complete", {T::UpperContains, u"UNABLE TO COMPLETE"}, kNone, kAtencaoC, Icon::Information,
     nullptr, nullptr, true},
    {"other error", kNone, kNone, kAtencaoC, Icon::Information, nullptr, buildOtherError},
}};
// clang-format on

// clang-format off
const std::array<ClientCodeRule, 25> kClientCodes{{
    {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", Tail::None},
    {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", Tail::Message},
    {335544346, u"Tabelas de Sistema Corrompidas", Tail::None},
    {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", Tail::None},
    {335544375,
     u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) "
     u"O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado "
     u"na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     Tail::None},
    {335544402, u"Internal ERROR. ", Tail::Message},
    {335544415, u"Internal ERROR. ", Tail::Message},
    {335544404, u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ",
     Tail::SupportContact},
    {335544451,
     u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
     u"outro Usuário",
     Tail::None},
    {335544466,
     u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
     Tail::None},
    {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", Tail::Message},
    {335544517, u"Exceção encontrata no banco de dados. ", Tail::Message},
    {335544531, u"Voce não pode entrar com um Registro NULO.", Tail::None},
    {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", Tail::None},
    {335544676, u"Falta de Memória no Servidor Interbase", Tail::None},
    {335544706, u"O Nome do Servidor não foi Encontrado ", Tail::Message},
    {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", Tail::Message},
    {335544722, u"Erro na Conexão de Rede Local ", Tail::Message},
    {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", Tail::None},
    {335544741,
     u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
     u"selecionada ou tente mais tarde.",
     Tail::None},
    {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", Tail::None},
    {335544753, u"Usuário Já Existente no Interbase", Tail::None},
    {335544754, u"Erro Adicionando Usuário", Tail::None},
    {335544755, u"Erro Modificando dados do Usuário", Tail::None},
    {335544756, u"Erro deletando Usuário do Servidor Interbase", Tail::None},
}};
// clang-format on

bool holds(const Condition &c, const QString &message) {
    // Has to precede the needle test. The NotEmpty row has a null needle too, and the other way
    // round an empty message would count as a match and bring up an empty box.
    if (c.test == T::NotEmpty)
        return !message.isEmpty();
    if (!c.needle)
        return true;
    const QString needle = QString::fromUtf16(c.needle);
    switch (c.test) {
    case T::NotEmpty:
        break;
    case T::Contains:
        return message.contains(needle);
    case T::Equals:
        return message == needle;
    case T::UpperContains:
        // Only the message is folded, not the needle, so the needle of an UpperContains row must
        // be written in capitals and that of a LowerContains row in small letters; otherwise the
        // row can never match.
        return asciiUpper(message).contains(needle);
    case T::LowerContains:
        return asciiLower(message).contains(needle);
    }
    return false;
}

ErrorBox boxOf(const MessageRule &rule, const QString &message) {
    // Tested first because the connection failure rows have neither a text nor a builder; their
    // wording comes from connectionFailureBox alone.
    if (rule.connectionFailure)
        return connectionFailureBox(message);
    // A builder takes precedence over the fixed text, which is read only when the row has no
    // builder.
    return {QString::fromUtf16(rule.caption),
            rule.build ? rule.build(message) : QString::fromUtf16(rule.text), rule.icon};
}

// Returns the first row that matches, so the order of the table is part of its meaning. The
// message "Key violation" on its own stops at the whole-message row and gets a warning; a longer
// message that contains those words passes that row by and reaches the later one. The caller's
// recovery form is used only for a connection failure row, and other rows recover nothing.
std::optional<HandlerDecision> firstRule(std::span<const MessageRule> rules, const QString &message,
                                         ConnectionRecovery form) {
    for (const MessageRule &rule : rules) {
        if (rule.matches(message))
            return HandlerDecision{QString::fromLatin1(rule.name), boxOf(rule, message),
                                   rule.connectionFailure ? form : ConnectionRecovery::None};
    }
    return std::nullopt;
}

// An empty message matches no database rule and shows nothing.
HandlerDecision databaseDecision(const QString &message, ConnectionRecovery form) {
    // With no match the decision stays default-built, without a box.
    return firstRule(databaseRules(), message, form).value_or(HandlerDecision{});
}

} // namespace

// Folds only a to z, one character for one, so positions found in the result are valid in the
// original text. Accented letters stay as they are: "Operação" becomes "OPERAçãO", which matters
// to needles with accents.
QString asciiUpper(const QString &text) {
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// The counterpart for LowerContains conditions; it too leaves accented letters and the length
// unchanged.
QString asciiLower(const QString &text) {
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

bool MessageRule::matches(const QString &message) const {
    // Both conditions must hold; a rule that needs only one has kNone as its second.
    return holds(first, message) && holds(second, message);
}

std::span<const ClientCodeRule> clientCodeRules() {
    return kClientCodes;
}
// The last row must remain the one that accepts any non-empty message: decide() finds it with
// back() and isClientCodeError leaves it out by position. A new rule therefore goes somewhere
// above it.
std::span<const MessageRule> databaseRules() {
    return kDatabaseRules;
}

// A known code is not enough. The message must also be unknown to the vendor library rule and to
// the database rules, because their wording takes precedence over the code table's.
bool isClientCodeError(long long firstCode, const QString &message) {
    const auto &codes = clientCodeRules();
    if (std::none_of(codes.begin(), codes.end(), [firstCode](const ClientCodeRule &r) { return r.code == firstCode; }))
        return false;
    if (kVendorLibrary.matches(message))
        return false;
    // The last row matches every non-empty message; left in, it would make this function answer
    // false for all of them, and the code table would hardly ever be used.
    const auto rules = databaseRules().first(databaseRules().size() - 1); // all but the message itself
    return std::none_of(rules.begin(), rules.end(), [&message](const MessageRule &r) { return r.matches(message); });
}
const MessageRule &vendorLibraryRule() {
    return kVendorLibrary;
}
std::span<const MessageRule> otherRules() {
    return kOtherRules;
}

ErrorBox connectionFailureBox(const QString &message) {
    return {kAtencao, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message, Icon::Information};
}

// Used by decide() and by the deadlock check of trataErroBoxes, so a conflict reads the same on
// both paths.
ErrorBox conflictBox(const QString &description) {
    return {kAtencao,
            QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                           "problema entre em contato com seu representante ou suporte técnico, informando o "
                           "problema abaixo.\r\rDescrição do problema: \r") +
                description,
            Icon::Warning};
}

// Returns a decision without a box when nothing is to be shown. The flags in the facts are looked
// at before the message, since they rest on codes and do not depend on how the server words the
// error.
HandlerDecision decide(const ErrorFacts &facts, const HandlerContext &context) {
    using K = ErrorFacts::Kind;
    const QString &m = facts.message;
    switch (facts.kind) {
    case K::ClientCode:
        for (const ClientCodeRule &rule : clientCodeRules()) {
            if (rule.code != facts.clientCode)
                continue;
            // Tail::Message adds what the user is meant to read of the error, Tail::SupportContact
            // the contact from the context. Tail::None leaves the sentence as the table has it.
            QString text = QString::fromUtf16(rule.text);
            if (rule.tail == Tail::Message)
                text += facts.shown();
            else if (rule.tail == Tail::SupportContact)
                text += context.supportContact;
            return {QStringLiteral("client code %1").arg(rule.code),
                    ErrorBox{kAtencao, text, Icon::Information}};
        }
        return {}; // a code the table does not know shows nothing
    case K::DatabaseAccess: {
        // A lost connection is normally reopened at once. When the user stopped the call it is
        // only closed, in keeping with the cause text, which says that the next operation reopens
        // it.
        if (facts.connectionLost)
            return {QStringLiteral("lost connection"), connectionFailureBox(facts.shown()),
                    facts.cancelled ? ConnectionRecovery::Close : ConnectionRecovery::Reopen};
        if (facts.lockConflict)
            return {QStringLiteral("lock conflict"), conflictBox(facts.shown())};
        // Must be asked before the rule table, whose last row takes any non-empty message and
        // would leave this rule unreached.
        if (kVendorLibrary.matches(m))
            return {QString::fromLatin1(kVendorLibrary.name), boxOf(kVendorLibrary, m)};
        HandlerDecision d = databaseDecision(m, ConnectionRecovery::Reopen);
        // The row is recognised by its name, so no other row of the table may bear the same one.
        // Rows with a wording of their own keep it; only the catch-all and the connection failure
        // get the cause put in.
        if (d.box && d.rule == QLatin1String(kDatabaseRules.back().name))
            d.box->text = facts.shown(); // the cause in Portuguese, never the server's own words
        else if (d.box && d.recovery != ConnectionRecovery::None)
            d.box = connectionFailureBox(facts.shown());
        return d;
    }
    case K::OtherDatabase: {
        // The same table as for database access, but a connection failure here also asks for the
        // connection parameters to be shown before reopening.
        HandlerDecision d = databaseDecision(m, ConnectionRecovery::ShowParametersAndReopen);
        if (d.box && d.rule == QLatin1String(kDatabaseRules.back().name))
            d.box->text = facts.shown(); // the cause in Portuguese, never the layer's own words
        return d;
    }
    case K::Conversion:
        return {
            QStringLiteral("conversion"),
            ErrorBox{kAtencao,
                     QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                                    "da faixa permitida! O seguinte Erro Ocorreu:") +
                         m,
                     Icon::Information}};
    case K::AccessViolation:
        if (!context.debuggerAttached)
            return {}; // the user is never shown an access violation
        return {QStringLiteral("access violation"),
                ErrorBox{kAtencao,
                         QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da "
                                        "aplicação.Anote o módulo que você está operando\r e contate seu "
                                        "representante...\r\r") +
                             m,
                         Icon::Information}};
    case K::Silent:
        // No box and no recovery: an operation that was deliberately abandoned is not reported.
        return {};
    case K::Other:
        break;
    }
    // The optional is read without a test because the last row of kOtherRules has no condition and
    // so always matches. If that row were removed or given a condition, an unmatched message would
    // make this undefined behaviour.
    return *firstRule(otherRules(), m, ConnectionRecovery::ShowParametersAndReopen);
}

QString maskedConnectionParameters(const QString &server, const QString &database, const QString &userName,
                                   const QString &password) {
    // The server line is left out when the server is empty. The masking further down works on the
    // finished text, so a user name that is also part of the database path or server name is
    // hidden there as well.
    QStringList lines;
    lines << QStringLiteral("Database=") + database;
    if (!server.isEmpty())
        lines << QStringLiteral("Server=") + server;
    QString text = lines.join(u'\r');
    // The longer secret first, so that one holding the other is not left half visible.
    QStringList secrets{userName, password};
    // Take the user ana and the password ana123: with the shorter one replaced first, the password
    // would no longer be found and its 123 would stay readable after the asterisks.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // Empty secrets are skipped because replace() with an empty search text inserts the
    // replacement around every character.
    for (const QString &secret : secrets)
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("***********"), Qt::CaseInsensitive);
    return text;
}

// ---- TrataErro ---------------------------------------------------------------------------------

namespace {

// The message from the named marker up to and including the next double quote, after a line feed:
// the server's exception name and its quoted detail.
QString quotedFrom(const QString &message, const QString &marker) {
    // The marker must be given in capitals and be present in the message; the checks that lead
    // here have already found it. Its position in the upper-case copy also holds for the original,
    // as the length is the same.
    const qsizetype p = asciiUpper(message).indexOf(marker);
    const qsizetype q = message.indexOf(QLatin1Char('"'), p);
    // From a message with constraint "FK_PED_CLI" on table "PED" this takes FK_PED_CLI and its
    // closing quote, since the marker lies after the opening one. Without a further quote the rest
    // of the message is taken.
    return u'\n' + (q < 0 ? message.mid(p) : message.mid(p, q - p + 1));
}

ErrorBox erroBox(const QString &text) {
    return {kErro, text, Icon::Error};
}

// Expects the message already in capitals. All four fragments must be there, so another unique key
// of the suite does not set off this check.
bool isDescontoDetalhe(const QString &u) {
    return u.contains(QLatin1String("UNQ1_DESCON_DETALHE")) &&
           u.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) && u.contains(QLatin1String("_DESCSUB")) &&
           u.contains(QLatin1String("_SUBORD"));
}

std::optional<ErrorBox> descontoDetalhe(const QString &, const QString &m, TrataErroConsultas &consultas) {
    QString receitaDetalhe, ctaPagDesco;
    try {
        receitaDetalhe = consultas.parametroZadiva(QStringLiteral("RECEITA_DETALHE"));
        ctaPagDesco = consultas.parametroZadiva(QStringLiteral("CTA_PAG_DESCO"));
    } catch (const std::exception &) {
        return std::nullopt; // the parameters could not be read: this check shows nothing
    }
    // The explanation fits only when RECEITA_DETALHE is N or ME, or CTA_PAG_DESCO is N. Otherwise
    // the check yields no box, and the later checks or the general box speak for the error.
    if (!(receitaDetalhe == QLatin1String("N") || receitaDetalhe == QLatin1String("ME") ||
          ctaPagDesco == QLatin1String("N")))
        return std::nullopt;
    return ErrorBox{
        kAtencao,
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                       "Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                       "desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe "
                       "Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\r"
                       "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente "
                       "possuir data de encerramento. \r\rDescrição do problema: \r") +
            m,
        Icon::Warning};
}

std::optional<ErrorBox> deadlock(const QString &, const QString &shown, TrataErroConsultas &) {
    return conflictBox(shown);
}

// Takes its detail from the message and not from the shown text: the marker was matched in the
// message, and a cause in Portuguese need not contain it.
std::optional<ErrorBox> valorMenorAnulado(const QString &m, const QString &, TrataErroConsultas &) {
    return erroBox(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                                  "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                  "Checagem:") +
                   quotedFrom(m, QStringLiteral("VALOR_MENOR_ANULADO")));
}

// Like valorMenorAnulado, quotes the server's message, so that the box names the constraint that
// refused the change.
std::optional<ErrorBox> chaveEstrangeira(const QString &m, const QString &, TrataErroConsultas &) {
    return erroBox(
        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                       "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                       "estrangeira:") +
        quotedFrom(m, QStringLiteral("FK_")));
}

// shown equals the message when the caller gave no text of its own; the server's words then appear
// in capitals. A cause in Portuguese is added exactly as it was given.
std::optional<ErrorBox> chavePrimaria(const QString &m, const QString &shown, TrataErroConsultas &) {
    return erroBox(
        QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação "
                       "será cancelada.\r") +
        (shown == m ? asciiUpper(m) : shown));
}

std::optional<ErrorBox> preenchimentoObrigatorio(const QString &, const QString &, TrataErroConsultas &) {
    return erroBox(
        QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
}

// Chooses between the server's words in capitals and the given cause in the same way as
// chavePrimaria.
std::optional<ErrorBox> campoNaoEncontrado(const QString &m, const QString &shown, TrataErroConsultas &) {
    return erroBox(
        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                       "Atualização do PRONEL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                       "Anterior\r\rErro Campo Não Encontrado:") +
        (shown == m ? asciiUpper(m) : shown));
}

// The second parameter is the text to show, not the raw message. The lock is read again here,
// because the message alone tells neither who set it nor what that user wrote.
std::optional<ErrorBox> bancoBloqueado(const QString &, const QString &m, TrataErroConsultas &consultas) {
    BloqueioBanco b;
    try {
        b = consultas.bloqueioBanco();
    } catch (const std::exception &) {
        return std::nullopt; // the lock could not be read: this check shows nothing
    }
    // The message spoke of a lock, but the lock record does not confirm it, so the error is shown
    // without naming anyone.
    if (b.bloqBanco != QLatin1String("S"))
        return erroBox(m);
    return erroBox(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                  "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                  "bloqueio: ") +
                   b.bloqNome + u'\r' + QStringLiteral("Mensagem do usuário: ") + b.bloqMsg +
                   QStringLiteral("\r\r") + QStringLiteral("Erro:") + m);
}

// The checks hold on the message as the server words it (the suite's constraint and exception names
// are part of it); a row another station holds is known by its codes.
using Causa = TrataErroCausa;
// The order of the rows is the order of the boxes. Each test gets the message already in capitals,
// so its fragments must be in capitals too. The size is fixed: removing a row without lowering the
// 8 would leave an empty check at the end, and trataErroBoxes would try to call it.
const std::array<TrataErroCheck, 8> kChecks{{
    {"discount detail key", [](const QString &u, const Causa &) { return isDescontoDetalhe(u); }, descontoDetalhe},
    {"deadlock",
     [](const QString &u, const Causa &c) { return c.conflito || u.contains(QLatin1String("DEADLOCK")); },
     deadlock},
    {"value below annulled",
     [](const QString &u, const Causa &) { return u.contains(QLatin1String("VALOR_MENOR_ANULADO")); },
     valorMenorAnulado},
    {"foreign key", [](const QString &u, const Causa &) { return u.contains(QLatin1String("FK_")); },
     chaveEstrangeira},
    {"primary key",
     [](const QString &u, const Causa &) {
         // Two signs of the same failure: the server's wording for a duplicate in a unique index,
         // or a constraint whose name contains PK_.
         return u.contains(QLatin1String("UNIQUE INDEX")) || u.contains(QLatin1String("PK_"));
     },
     chavePrimaria},
    {"must have a value",
     [](const QString &u, const Causa &) { return u.contains(QLatin1String("MUST HAVE A VALUE")); },
     preenchimentoObrigatorio},
    {"column unknown", [](const QString &u, const Causa &) { return u.contains(QLatin1String("COLUMN UNKNOWN")); },
     campoNaoEncontrado},
    {"maintenance lock",
     [](const QString &u, const Causa &) {
         // The accented letters must already be capitals in the message, because asciiUpper does
         // not change them.
         return u.contains(QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
                u.contains(QStringLiteral("FALHA CATASTRÓFICA"));
     },
     bancoBloqueado},
}};

} // namespace

std::span<const TrataErroCheck> trataErroChecks() {
    return kChecks;
}

// Does not stop at the first check that applies: a message with both FK_ and PK_ in it gives two
// boxes, the foreign key first. The list returned is never empty, since the general box fills in
// when no check produced one.
QList<ErrorBox> trataErroBoxes(const QString &message, TrataErroConsultas &consultas, const TrataErroCausa &causa) {
    const QString upper = asciiUpper(message);
    // The text meant for the user: the caller's cause when there is one, otherwise the message.
    // The tests still run on the message, where the server's names are.
    const QString shown = causa.texto.isEmpty() ? message : causa.texto;
    QList<ErrorBox> boxes;
    for (const TrataErroCheck &check : kChecks) {
        if (!check.applies(upper, causa))
            continue;
        // A check that applies may still decline, for instance when its parameters cannot be read.
        // It then counts as if it had not applied.
        if (auto box = check.box(message, shown, consultas))
            boxes << *box;
    }
    // Only here is the server's message stripped by textoDoServidor, and only when the caller gave
    // no cause.
    if (boxes.isEmpty())
        boxes << erroBox(QStringLiteral("Ocorreram Problemas...\r") +
                         (causa.texto.isEmpty() ? textoDoServidor(message) : causa.texto));
    return boxes;
}

// Reduces a server exception to the sentence the suite wrote. The lines "exception 12",
// "EX_SALDO", "-Saldo insuficiente" and "-At trigger 'T1'" come out as "Saldo insuficiente": the
// first two are removed as number and name, the last as the place where it was raised.
QString textoDoServidor(const QString &message) {
    QStringList lines = message.split(u'\n');
    for (QString &l : lines) {
        // Trimming comes first, so that a dash after leading blanks, or a carriage return at the
        // end of the line, does not upset the patterns below.
        l = l.trimmed();
        if (l.startsWith(u'-'))
            l.remove(0, 1);
    }
    static const QRegularExpression exceptionLine(QStringLiteral("^exception \\d+$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    // Stays case-sensitive, unlike the pattern above: a name is a single word of capitals, digits,
    // _ and $, while a sentence with blanks or small letters does not match and is kept as text.
    static const QRegularExpression nameLine(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // Anything that does not open with an exception line is returned untouched, with its own line
    // breaks and dashes, which is why other errors can be passed through here as well.
    if (lines.isEmpty() || !exceptionLine.match(lines.front()).hasMatch())
        return message;
    lines.removeFirst();
    // The name line is optional; when the text follows the number directly, nothing more is
    // removed.
    if (!lines.isEmpty() && nameLine.match(lines.front()).hasMatch())
        lines.removeFirst();
    QStringList text;
    for (const QString &l : lines)
        if (!l.isEmpty() && !l.startsWith(QLatin1String("At "), Qt::CaseInsensitive))
            text << l;
    // If only number, name and place lines were there, the full message is returned, so the user
    // does not get an empty text. The lines kept are joined with the carriage return that the
    // boxes use as a line break.
    return text.isEmpty() ? message : text.join(u'\r');
}

} // namespace ErrorRules
