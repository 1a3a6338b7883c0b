/*
 * Turns a caught error into the Portuguese sentence the user reads. userCause sorts the error by
 * its dynamic type and passes it to databaseCause, to datasetCause or, for other errors, to
 * ErrorRules::textoDoServidor. databaseCause settles a cancelled call first, then a lock conflict,
 * then a lost connection, and only then walks kCauses, where the order of the rows decides which
 * code speaks. The helpers mostly return fragments in lower case without a full stop, and
 * databaseCause adds the capital and the stop. No state is kept between calls.
 */
#include "core/errors/DatabaseCauses.h"

#include "core/errors/ErrorRules.h"
#include "platform/data/DatasetRefusal.h"
#include "platform/db/DatabaseError.h"
#include "platform/sys/FileErrors.h"

#include <QRegularExpression>
#include <ibase.h>

#include <array>

namespace {

using vesko::db::DatabaseError;

// The argument at `index` of the status vector, "" when there is none.
QString argument(const DatabaseError &e, qsizetype index) {
    // value() accepts an index past the end, so a short status vector costs the sentence a name
    // and nothing more.
    return e.arguments().value(index);
}

QString quoted(const QString &name) {
    // The blank before the name belongs to the result, so an absent name leaves neither a double
    // space nor empty quotes: "tabela" followed by CLIENTES reads tabela "CLIENTES", and followed
    // by an empty name just tabela.
    return name.isEmpty() ? QString() : QStringLiteral(" \"") + name + u'"';
}

// Returns a fragment that databaseCause puts after "Falha de conexão: ". The particular codes are
// tried before isc_network_error, because the engine reports a failed read or write together with
// that general code, which would hide them if it were tested first.
QString connectionLost(const DatabaseError &e) {
    if (e.hasIscCode(isc_shutdown) || e.hasIscCode(isc_shutinprog))
        return QStringLiteral("o banco de dados foi desligado no servidor (manutenção ou reinício do servidor)");
    if (e.hasIscCode(isc_att_shutdown))
        return QStringLiteral("a conexão foi encerrada pelo servidor de banco de dados (o servidor foi parado ou "
                              "reiniciado)");
    if (e.hasIscCode(isc_net_write_err))
        return QStringLiteral("erro gravando dados na conexão com o servidor de banco de dados: a conexão foi "
                              "perdida (o servidor foi parado ou reiniciado, ou a rede caiu)");
    if (e.hasIscCode(isc_net_read_err))
        return QStringLiteral("erro lendo dados da conexão com o servidor de banco de dados: a conexão foi perdida "
                              "(o servidor foi parado ou reiniciado, ou a rede caiu)");
    if (e.hasIscCode(isc_network_error))
        return QStringLiteral("não foi possível comunicar com o servidor de banco de dados") +
               quoted(argument(e, 0)) +
               QStringLiteral(": o servidor está desligado, ainda iniciando ou fora da rede");
    // Reached when isConnectionLost() holds but none of the codes above is in the vector.
    return QStringLiteral("a conexão com o servidor de banco de dados foi perdida");
}

// The database file a status vector names (the argument that is a path).
QString fileOf(const DatabaseError &e) {
    QString file;
    // The loop does not stop at the first hit, so with two paths the last one wins. From "open"
    // and "/dados/quva.fdb" it picks the second; a name without a slash or backslash is not taken
    // for a path.
    for (const QString &a : e.arguments())
        if (a.contains(u'/') || a.contains(u'\\'))
            file = a;
    return file;
}

// A database file the engine could not create, open, read or write: the system's reason, in the
// words of the program's own file errors. A server passes the system's reason on only as its own
// English words, never as a number: a file it could not open (isc_io_open_err) is then said by that
// code, the commonest slip of a server's set-up first.
QString fileFailure(const DatabaseError &e) {
    const QString file = fileOf(e);
    // Both conditions matter: when the system's number is known, its own reason is more exact than
    // this guess at a missing file or permission, and the code further down uses it.
    if (e.systemError() == 0 && e.hasIscCode(isc_io_open_err))
        return QStringLiteral("o servidor de banco de dados não conseguiu abrir o arquivo") + quoted(file) +
               QStringLiteral(": o arquivo não existe nessa pasta do servidor (confira a pasta do banco de dados "
                              "no QUVA.INI) ou o servidor não tem permissão de abri-lo");
    // What is left here either has a system number, whose reason ends the sentence, or has neither
    // a number nor isc_io_open_err, and then the content of the file is blamed.
    QString text = QStringLiteral("não foi possível abrir ou ler o arquivo do banco de dados") + quoted(file);
    if (e.systemError() != 0)
        return text + QStringLiteral(": ") + vesko::files::reason(e.systemError());
    return text + QStringLiteral(": o arquivo está incompleto, danificado ou não é um banco de dados");
}

// A call the user stopped (Cancelar, a request to end the program); a write names its table.
QString cancelled(const DatabaseError &e) {
    // Tested before isConnectionLost(), whose sentence speaks of a connection that was closed and
    // will be reopened; that would not fit one that was never made.
    if (e.hasIscCode(isc_connect_reject))
        return QStringLiteral("a conexão com o servidor de banco de dados foi cancelada antes de o servidor "
                              "responder");
    if (e.isConnectionLost())
        return QStringLiteral("a operação foi cancelada: o servidor de banco de dados não respondia, e a conexão "
                              "com ele foi encerrada (ela é reaberta na próxima operação); nada da operação ficou "
                              "gravado");
    // Only a write carries a table name, so its presence alone chooses between the wording for a
    // save and the one for an operation in general.
    if (!e.table().isEmpty())
        return QStringLiteral("a gravação foi cancelada; nada dela ficou gravado");
    return QStringLiteral("a operação no banco de dados foi cancelada; nada dela ficou gravado");
}

// One row of kCauses. The cause is a plain function pointer, so a lambda used here cannot capture
// anything and must take all it needs from the error.
struct CodeCause {
    long long code;
    QString (*cause)(const DatabaseError &);
};

// The causes by code, the most telling first: a status vector holds the general code before the
// particular one, so each code is looked for anywhere in it, in this order.
const std::array<CodeCause, 24> kCauses{{
    {isc_except,
     [](const DatabaseError &e) {
         return ErrorRules::textoDoServidor(e.message()); // the suite's own Portuguese words
     }},
    {isc_login,
     [](const DatabaseError &) {
         return QStringLiteral("o servidor de banco de dados recusou o usuário ou a senha da conta do banco "
                               "(USUARIO_BANCO e SENHA_BANCO do QUVA.INI)");
     }},
    {isc_unique_key_violation,
     [](const DatabaseError &e) {
         // The constraint is argument 0 and the table argument 1, so they are read in the reverse
         // of the order in which the sentence names them. The foreign key row below does the same.
         return QStringLiteral("já existe um registro com a mesma chave na tabela") + quoted(argument(e, 1)) +
                QStringLiteral(" (restrição") + quoted(argument(e, 0)) + u')';
     }},
    {isc_no_dup,
     [](const DatabaseError &e) {
         return QStringLiteral("já existe um registro com a mesma chave (índice único") + quoted(argument(e, 0)) +
                u')';
     }},
    {isc_foreign_key,
     [](const DatabaseError &e) {
         return QStringLiteral("o registro da tabela") + quoted(argument(e, 1)) +
                QStringLiteral(" está ligado a registros de outra tabela (restrição") + quoted(argument(e, 0)) +
                u')';
     }},
    {isc_not_valid,
     [](const DatabaseError &e) {
         return QStringLiteral("valor não permitido para o campo") + quoted(argument(e, 0)) +
                QStringLiteral(" (um campo obrigatório ficou vazio ou fora da regra da tabela)");
     }},
    {isc_check_constraint,
     [](const DatabaseError &e) {
         return QStringLiteral("o registro não atende à regra") + quoted(argument(e, 0)) +
                QStringLiteral(" da tabela") + quoted(argument(e, 1));
     }},
    {isc_dsql_field_err,
     [](const DatabaseError &e) {
         // The name is taken from the end of the list, whatever stands before it. With no
         // arguments the index is -1, for which value() still answers an empty string, and the
         // sentence goes without a name.
         return QStringLiteral("o campo") + quoted(e.arguments().value(e.arguments().size() - 1)) +
                QStringLiteral(" não existe na estrutura do banco de dados; atualize a estrutura dos arquivos");
     }},
    {isc_dsql_relation_err,
     [](const DatabaseError &e) {
         return QStringLiteral("a tabela") + quoted(e.arguments().value(e.arguments().size() - 1)) +
                QStringLiteral(" não existe na estrutura do banco de dados; atualize a estrutura dos arquivos");
     }},
    {isc_string_truncation,
     [](const DatabaseError &) {
         return QStringLiteral("um texto é maior que o tamanho do campo da tabela");
     }},
    {isc_arith_except,
     [](const DatabaseError &) {
         // Has to stay below isc_string_truncation: the engine reports a text that is too long
         // with both codes, and this wider sentence would otherwise replace the exact one.
         return QStringLiteral("um número está fora da faixa do campo ou um texto é maior que o campo");
     }},
    {isc_convert_error,
     [](const DatabaseError &e) {
         return QStringLiteral("o valor") + quoted(argument(e, 0)) +
                QStringLiteral(" não pode ser convertido para o tipo do campo");
     }},
    {isc_no_priv,
     [](const DatabaseError &e) {
         // Arguments 0 and 1 are the kind of access and the kind of object; the object's name
         // comes third.
         return QStringLiteral("a conta do banco não tem permissão de acesso a") + quoted(argument(e, 2));
     }},
    {isc_bad_db_format,
     [](const DatabaseError &e) {
         return QStringLiteral("o arquivo") + quoted(argument(e, 0)) + QStringLiteral(" não é um banco de dados");
     }},
    {isc_wrong_ods,
     [](const DatabaseError &e) {
         return QStringLiteral("o arquivo") + quoted(argument(e, 0)) +
                QStringLiteral(" é de uma versão do banco de dados que este servidor não abre");
     }},
    {isc_db_corrupt,
     [](const DatabaseError &) { return QStringLiteral("o banco de dados está danificado"); }},
    {isc_read_only_database,
     [](const DatabaseError &) { return QStringLiteral("o banco de dados está aberto somente para leitura"); }},
    {isc_unavailable,
     [](const DatabaseError &) { return QStringLiteral("o servidor de banco de dados não está disponível"); }},
    {isc_virmemexh,
     [](const DatabaseError &) { return QStringLiteral("falta memória no servidor de banco de dados"); }},
    {isc_already_opened,
     [](const DatabaseError &e) {
         return QStringLiteral("o banco de dados") + quoted(fileOf(e)) +
                QStringLiteral(" já está aberto por outro programa deste computador (outra cópia do programa, ou "
                               "um servidor do Firebird que usa o mesmo arquivo)");
     }},
    {isc_connect_reject,
     [](const DatabaseError &) {
         // A connection attempt the user stopped does not get here, since databaseCause has
         // already answered isc_cancelled through cancelled().
         return QStringLiteral("o servidor de banco de dados não respondeu a tempo ou recusou a conexão: confira o "
                               "endereço e a porta do servidor (Servidor do QUVA.INI) e se o serviço do Firebird "
                               "está ativo nele");
     }},
    {isc_io_error, fileFailure},
    {isc_sys_request, fileFailure},
}};

} // namespace

QString lockConflictCause(const QString &table) {
    // Without a table the sentence begins "Um registro está em uso", with one "Um registro da
    // tabela CLIENTES está em uso".
    const QString which = table.isEmpty() ? QStringLiteral("Um registro") : QStringLiteral("Um registro da tabela ") + table;
    return which + QStringLiteral(" está em uso por outra estação: outro usuário está gravando no mesmo registro. "
                                  "Aguarde a outra estação concluir e tente novamente.");
}

QString databaseCause(const DatabaseError &e) {
    // Must come first: a call stopped by the user can also count as a lost connection, and
    // cancelled() has its own wording for that case, which the test further down would otherwise
    // replace with a plain connection failure.
    if (e.hasIscCode(isc_cancelled)) {
        QString text = cancelled(e);
        text[0] = text[0].toUpper();
        return text + u'.';
    }
    // Asked before the table, so that a conflict gets this sentence whatever other codes came with
    // it. The text is already complete, with its capital and full stop.
    if (e.isLockConflict())
        return lockConflictCause(e.table());
    if (e.isConnectionLost())
        return QStringLiteral("Falha de conexão: ") + connectionLost(e) + u'.';
    // The outer loop runs over the table and not over the error's codes, so the position in
    // kCauses counts and not the one in the vector. With isc_arith_except and
    // isc_string_truncation both present, the user reads about the text that is too long.
    for (const CodeCause &c : kCauses)
        if (e.hasIscCode(c.code)) {
            QString text = c.cause(e);
            // The text of a suite exception goes out as it was written, with no capital or full
            // stop added. Returning here also keeps text[0] from being touched should that text be
            // empty.
            if (c.code == isc_except)
                return text;
            // Every other row returns a sentence with fixed words in it, so there is a first
            // character to raise.
            text[0] = text[0].toUpper();
            return text + u'.';
        }
    // The program's own errors of the data layer are written in Portuguese.
    if (e.primaryCode() == isc_random)
        return e.message();
    // Last resort for a code without a row. The SQLSTATE part, with its blank and brackets, is
    // left out as a whole when the error has none.
    return QStringLiteral("Erro do banco de dados nº %1%2.")
        .arg(e.primaryCode())
        .arg(e.sqlState().isEmpty() ? QString() : QStringLiteral(" (SQLSTATE ") + e.sqlState() + u')');
}

QString datasetCause(const vesko::data::DatasetError &error) {
    using C = vesko::data::DatasetRefusal::Condition;
    if (dynamic_cast<const vesko::data::InputError *>(&error))
        return error.message(); // the layer says what the user typed wrong in Portuguese already
    // A DatasetError that is neither an InputError nor a DatasetRefusal carries no condition to
    // decide on, so it is reported as an internal error with the layer's text as the detail.
    const auto *e = dynamic_cast<const vesko::data::DatasetRefusal *>(&error);
    if (!e)
        return QStringLiteral(
                   "Erro interno no acesso aos dados. Anote o módulo que está operando e contate o "
                   "suporte (detalhe técnico: %1).")
            .arg(error.message());
    // An argument the refusal lacks reads as an empty string, so a sentence may lose a name but
    // never fails on it.
    const auto arg = [e](qsizetype i) { return e->arguments().value(i); };
    const auto daTabela = [&](qsizetype i) {
        return arg(i).isEmpty() ? QStringLiteral("Um registro")
                                : QStringLiteral("Um registro da tabela ") + arg(i);
    };
    // A condition without a case here drops out of the switch and is shown in the layer's own
    // words by the return at the end.
    switch (e->condition()) {
    case C::FieldNotFound:
        // The refusal gives the dataset first and the field second, while the sentence names the
        // field first, hence the swapped indexes.
        return QStringLiteral("O campo \"%1\" não foi encontrado em %2: atualize a estrutura dos arquivos.")
            .arg(arg(1), arg(0));
    case C::FieldRequired:
        // As the error handler says it for the same refusal.
        return QStringLiteral("O Campo '%1' deve ser preenchido!!").arg(arg(0));
    case C::ReadOnlyField:
        return QStringLiteral("O campo %1 não pode ser alterado.").arg(arg(0));
    case C::NotEditing:
        return QStringLiteral("O arquivo não está em modo de edição ou inserção.");
    case C::DatasetClosed:
        return QStringLiteral("Um arquivo utilizado por esta janela não está aberto.");
    case C::EmptyDataSet:
        return QStringLiteral("Operação inválida em uma tabela vazia.");
    case C::KeyViolation:
        return QStringLiteral("Já existe um registro com a mesma chave.");
    case C::RecordNotFound:
        return QStringLiteral("O registro não foi encontrado.");
    case C::RecordDeleted:
        return daTabela(0) + QStringLiteral(" foi excluído por outra estação depois de lido por esta janela. "
                                            "Recarregue os dados e tente novamente.");
    case C::RecordChanged:
        return daTabela(0) +
               QStringLiteral(" foi alterado ou excluído por outra estação depois de lido por esta "
                              "janela; a gravação foi recusada para não desfazer o que a outra "
                              "estação gravou. Recarregue os dados e tente novamente.");
    case C::SeveralRecords: // the layer says this one in Portuguese, with the count and the table
        return e->message() + u'.';
    case C::OutOfRange:
        // The four texts are filled in by a single arg() call. Chained calls would search the
        // result again, and a value such as "%3" typed by the user would then be taken for a
        // marker.
        return QStringLiteral("O valor %1 não é permitido no campo %2: deve estar entre %3 e %4.")
            .arg(arg(0), arg(1), arg(2), arg(3));
    case C::InvalidBoolean:
        return QStringLiteral("'%1' não é um valor lógico válido para o campo %2.").arg(arg(0), arg(1));
    }
    return error.message();
}

QString userCause(const vesko::Error &error) {
    if (const auto *db = dynamic_cast<const DatabaseError *>(&error))
        return databaseCause(*db);
    if (const auto *ds = dynamic_cast<const vesko::data::DatasetError *>(&error))
        return datasetCause(*ds);
    // Changes the message only when its first line is a server's "exception <number>"; other
    // messages come back as they are.
    return ErrorRules::textoDoServidor(error.message());
}
