#include "core/modules/ConfiguracaoInstalacao.h"

#include "core/errors/TrataErros.h"
#include "platform/sys/IniFile.h"

namespace {

// Read without installing the exception handler: the handler itself reads these settings.
QString quva(const char *key, const QString &defaultValue = QString()) {
    const vesko::IniFile ini(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false, false) +
                             QStringLiteral("QUVA.INI"));
    return ini.readString(QStringLiteral("QUVA"), QString::fromLatin1(key), defaultValue);
}

} // namespace

ContaBancoDados RetornaContaBancoDados() {
    return {quva("USUARIO_BANCO", QStringLiteral("ZRVQUVA8")), quva("SENHA_BANCO")};
}

vesko::db::ConnectionSettings ConexaoComConta(const QString &database) {
    const ContaBancoDados conta = RetornaContaBancoDados();
    vesko::db::ConnectionSettings s;
    s.database = database;
    s.user = conta.usuario;
    s.password = conta.senha;
    s.role = QStringLiteral("RoleName");
    s.charset = vesko::db::Charset::Win1252;
    return s;
}

QString AnoDoQuvaIni() {
    return quva("Ano");
}

QString ContatoSuporteConfigurado() {
    return quva("CONTATO_SUPORTE");
}

QString AutorRelatoriosConfigurado() {
    return quva("AUTOR_RELATORIOS");
}
