/*
 * Builds the two database logins from settings, looking first at the environment, then at
 * QUVA.INI, then at a fallback. User name and password are looked up separately, so one may come
 * from the environment and the other from the file.
 */
#include "core/modules/DatabaseLogin.h"

#include "core/errors/TrataErros.h"
#include "platform/sys/IniFile.h"

namespace {

QString setting(const QString &key, const char *environment, const QString &fallback) {
    // A variable that is set but empty still wins over the file.
    if (qEnvironmentVariableIsSet(environment))
        return qEnvironmentVariable(environment);
    // The look-up must not install the exception handler: this runs while connections open.
    const vesko::IniFile file(ArquivoQuvaIni(false));
    return file.readString(QStringLiteral("QUVA"), key, fallback);
}

DatabaseLogin login(const char *userKey, const char *userEnv, const char *defaultUser,
                    const char *passwordKey, const char *passwordEnv) {
    DatabaseLogin result;
    result.userName =
        setting(QString::fromLatin1(userKey), userEnv, QString::fromLatin1(defaultUser)).trimmed();
    // Unlike the user name, the password is not trimmed, since spaces may belong to it.
    result.password = setting(QString::fromLatin1(passwordKey), passwordEnv, QString());
    return result;
}

} // namespace

DatabaseLogin suiteDatabaseLogin() {
    return login("USUARIO_BANCO", "VESKO_DB_USER", "ZRVQUVA8", "SENHA_BANCO", "VESKO_DB_PASSWORD");
}

DatabaseLogin firebirdAdminLogin() {
    return login("FB_ADMIN_USUARIO", "VESKO_FB_ADMIN_USER", "SYSDBA", "FB_ADMIN_SENHA",
                 "VESKO_FB_ADMIN_PASSWORD");
}
