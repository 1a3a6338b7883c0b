/*
 * Turns the installation's INI files into settings the program can use. The QUVA.INI getters all
 * go through quva, while the two waiting times go through segundosDoVeskoParam, which replaces
 * unusable values with a default. ConexaoComConta combines the suite's login with a given
 * database, and AplicaEsperaBloqueio hands both waiting times to the database layer.
 */
#include "core/modules/ConfiguracaoInstalacao.h"

#include "core/components/TEvCriptografa.h"
#include "core/errors/TrataErros.h"
#include "core/modules/DatabaseLogin.h"
#include "platform/db/Transaction.h"
#include "platform/sys/IniFile.h"

namespace {

// Read without installing the exception handler: the handler itself reads these settings.
QString quva(const char *key, const QString &defaultValue = QString()) {
    // The file is opened on each call, so nothing is cached here; a missing key gives
    // defaultValue, an empty string for the callers below.
    const vesko::IniFile ini(ArquivoQuvaIni(false));
    return ini.readString(QStringLiteral("QUVA"), QString::fromLatin1(key), defaultValue);
}

} // namespace

vesko::db::ConnectionSettings ConexaoComConta(const QString &database) {
    const DatabaseLogin conta = suiteDatabaseLogin();
    vesko::db::ConnectionSettings s;
    s.database = database;
    s.user = conta.userName;
    s.password = conta.password;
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

QString ChaveCriptografiaConfigurada() {
    return quva(TEvCriptografa::kKeySetting);
}

namespace {

// A positive number of seconds under `chave` of section [VESKO] of VESKOPARAM.INI, else `padrao`.
int segundosDoVeskoParam(const char *chave, int padrao) {
    const vesko::IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOPARAM.INI"));
    bool ok = false;
    // Text that is not a whole number leaves ok false, so "abc", "2.5" and an empty value give
    // padrao, as do 0 and -5; " 30 " is trimmed and gives 30.
    const int segundos =
        ini.readString(QStringLiteral("VESKO"), QString::fromLatin1(chave), QString()).trimmed().toInt(&ok);
    return ok && segundos > 0 ? segundos : padrao;
}

} // namespace

int EsperaBloqueioConfigurada() {
    return segundosDoVeskoParam("ESPERA_BLOQUEIO", vesko::db::kDefaultLockTimeout);
}

int EsperaConexaoConfigurada() {
    return segundosDoVeskoParam("ESPERA_CONEXAO", vesko::db::kDefaultConnectTimeout);
}

void AplicaEsperaBloqueio() {
    vesko::db::setLockTimeout(EsperaBloqueioConfigurada());
    vesko::db::setConnectTimeout(EsperaConexaoConfigurada());
}
