#include "platform/db/ServiceManager.h"

#include "platform/db/FirebirdClient.h"

#include <QFile>

#include <ibase.h>

namespace vesko::db {

namespace {

unsigned readLength(const unsigned char *p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

int readInt32(const unsigned char *p) {
    return int(unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24));
}

// A path travels to the server in the file-name encoding of this machine, as the client library
// expects for every file name of a services request.
QByteArray pathBytes(const QString &path) {
    return QFile::encodeName(path);
}

} // namespace

ServiceManager::ServiceManager(const ServiceSettings &settings) : m_settings(settings) {
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_ATTACH);
    if (!settings.user.isEmpty())
        spb.string(isc_spb_user_name, settings.user.toUtf8());
    if (!settings.password.isEmpty())
        spb.string(isc_spb_password, settings.password.toUtf8());
    QByteArray name = "service_mgr";
    if (settings.server.isEmpty())
        spb.string(isc_spb_config, "Providers=Engine12");
    else
        name = settings.server.toUtf8() + ':' + name;
    fb::Status status;
    m_service = fb::provider()->attachServiceManager(&status, name.constData(), spb.length(), spb.data());
    if (status.failed()) {
        m_service = nullptr;
        status.raise();
    }
}

ServiceManager::~ServiceManager() {
    if (!m_service)
        return;
    fb::Status status;
    m_service->detach(&status);
    if (status.failed())
        m_service->release();
}

QByteArray ServiceManager::query(const QByteArray &receiveItems, const QByteArray &sendItems) {
    QByteArray answer(16 * 1024, '\0');
    fb::Status status;
    m_service->query(
        &status, unsigned(sendItems.size()), reinterpret_cast<const unsigned char *>(sendItems.constData()),
        unsigned(receiveItems.size()), reinterpret_cast<const unsigned char *>(receiveItems.constData()),
        unsigned(answer.size()), reinterpret_cast<unsigned char *>(answer.data()));
    status.check();
    return answer;
}

QString ServiceManager::textItem(const QByteArray &answer, unsigned char item) {
    const auto *p = reinterpret_cast<const unsigned char *>(answer.constData());
    const auto *end = p + answer.size();
    while (p < end && *p != isc_info_end) {
        const unsigned char tag = *p++;
        if (end - p < 2)
            break;
        const unsigned length = unsigned(p[0]) | (unsigned(p[1]) << 8);
        p += 2;
        if (unsigned(end - p) < length)
            break;
        if (tag == item)
            return fb::decodeClientText(QByteArrayView(reinterpret_cast<const char *>(p), qsizetype(length)));
        p += length;
    }
    return {};
}

QString ServiceManager::serverVersion() {
    const QByteArray items(1, char(isc_info_svc_server_version));
    return textItem(query(items), isc_info_svc_server_version);
}

QString ServiceManager::serverRootDirectory() {
    const QByteArray items(1, char(isc_info_svc_get_env));
    return textItem(query(items), isc_info_svc_get_env);
}

void ServiceManager::start(const QByteArray &request) {
    fb::Status status;
    m_service->start(&status, unsigned(request.size()),
                     reinterpret_cast<const unsigned char *>(request.constData()));
    status.check();
}

void ServiceManager::readOutput(const ServiceOutput &output) {
    const QByteArray items(1, char(isc_info_svc_line));
    for (;;) {
        const QByteArray answer = query(items);
        const auto *p = reinterpret_cast<const unsigned char *>(answer.constData());
        if (answer.size() < 3 || p[0] != isc_info_svc_line)
            return;
        const unsigned length = readLength(p + 1);
        if (length == 0 || length > unsigned(answer.size() - 3))
            return; // the action has ended
        if (output)
            output(fb::decodeClientText(QByteArrayView(answer.constData() + 3, qsizetype(length))));
    }
}

QList<ServiceUser> ServiceManager::parseUsers(const QByteArray &clumplets) {
    QList<ServiceUser> users;
    const auto *p = reinterpret_cast<const unsigned char *>(clumplets.constData());
    const auto *end = p + clumplets.size();
    auto text = [&](QString &target) {
        if (end - p < 2)
            return false;
        const unsigned length = readLength(p);
        p += 2;
        if (unsigned(end - p) < length)
            return false;
        target = fb::decodeClientText(QByteArrayView(reinterpret_cast<const char *>(p), qsizetype(length)));
        p += length;
        return true;
    };
    auto integer = [&](int &target) {
        if (end - p < 4)
            return false;
        target = readInt32(p);
        p += 4;
        return true;
    };
    while (p < end) {
        const unsigned char tag = *p++;
        bool ok = true;
        int flag = 0;
        switch (tag) {
        case isc_spb_sec_username: {
            ServiceUser user;
            ok = text(user.userName);
            if (ok)
                users.append(user);
            break;
        }
        case isc_spb_sec_firstname:
        case isc_spb_sec_middlename:
        case isc_spb_sec_lastname: {
            QString value;
            ok = text(value) && !users.isEmpty();
            if (ok) {
                ServiceUser &u = users.last();
                (tag == isc_spb_sec_firstname    ? u.firstName
                 : tag == isc_spb_sec_middlename ? u.middleName
                                                 : u.lastName) = value;
            }
            break;
        }
        case isc_spb_sec_userid:
            ok = integer(flag) && !users.isEmpty();
            if (ok)
                users.last().userId = flag;
            break;
        case isc_spb_sec_groupid:
            ok = integer(flag) && !users.isEmpty();
            if (ok)
                users.last().groupId = flag;
            break;
        case isc_spb_sec_admin:
            ok = integer(flag) && !users.isEmpty();
            if (ok)
                users.last().admin = flag != 0;
            break;
        default:
            ok = false; // an item this client does not know: its length is unknown too
        }
        if (!ok)
            break;
    }
    return users;
}

QList<ServiceUser> ServiceManager::users() {
    fb::Xpb request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_display_user);
    start(QByteArray(reinterpret_cast<const char *>(request.data()), int(request.length())));
    // The list comes in as many answers as it needs; an empty block ends it.
    QByteArray clumplets;
    const QByteArray items(1, char(isc_info_svc_get_users));
    for (int round = 0; round < 10000; ++round) {
        const QByteArray answer = query(items);
        const auto *p = reinterpret_cast<const unsigned char *>(answer.constData());
        if (answer.size() < 3 || p[0] != isc_info_svc_get_users)
            break;
        const unsigned length = readLength(p + 1);
        if (length == 0 || length > unsigned(answer.size() - 3))
            break;
        clumplets.append(answer.constData() + 3, qsizetype(length));
        if (3 + qsizetype(length) >= answer.size() || p[3 + length] != isc_info_truncated)
            break;
    }
    return parseUsers(clumplets);
}

void ServiceManager::addUser(const QString &userName, const QString &password, const QString &firstName,
                             const QString &middleName, const QString &lastName) {
    fb::Xpb request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_add_user);
    request.string(isc_spb_sec_username, userName.toUtf8());
    request.string(isc_spb_sec_password, password.toUtf8());
    if (!firstName.isEmpty())
        request.string(isc_spb_sec_firstname, firstName.toUtf8());
    if (!middleName.isEmpty())
        request.string(isc_spb_sec_middlename, middleName.toUtf8());
    if (!lastName.isEmpty())
        request.string(isc_spb_sec_lastname, lastName.toUtf8());
    start(QByteArray(reinterpret_cast<const char *>(request.data()), int(request.length())));
    readOutput({});
}

void ServiceManager::backup(const QString &database, const QString &backupFile, bool verbose,
                            const ServiceOutput &output) {
    fb::Xpb request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_backup);
    request.string(isc_spb_dbname, pathBytes(database));
    request.string(isc_spb_bkp_file, pathBytes(backupFile));
    if (verbose)
        request.tag(isc_spb_verbose);
    start(QByteArray(reinterpret_cast<const char *>(request.data()), int(request.length())));
    readOutput(output);
}

void ServiceManager::restore(const QString &backupFile, const QString &database,
                             const RestoreOptions &options, const ServiceOutput &output) {
    fb::Xpb request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_restore);
    request.string(isc_spb_bkp_file, pathBytes(backupFile));
    request.string(isc_spb_dbname, pathBytes(database));
    int flags = options.replace ? isc_spb_res_replace : isc_spb_res_create;
    if (options.useAllSpace)
        flags |= isc_spb_res_use_all_space;
    request.integer(isc_spb_options, flags);
    if (options.pageSize > 0)
        request.integer(isc_spb_res_page_size, options.pageSize);
    if (options.verbose)
        request.tag(isc_spb_verbose);
    start(QByteArray(reinterpret_cast<const char *>(request.data()), int(request.length())));
    readOutput(output);
}

void ServiceManager::sweep(const QString &database, const ServiceOutput &output) {
    fb::Xpb request(Firebird::IXpbBuilder::SPB_START);
    request.tag(isc_action_svc_repair);
    request.string(isc_spb_dbname, pathBytes(database));
    request.integer(isc_spb_options, isc_spb_rpr_sweep_db);
    start(QByteArray(reinterpret_cast<const char *>(request.data()), int(request.length())));
    readOutput(output);
}

QString serverVersion(const ServiceSettings &settings) {
    return ServiceManager(settings).serverVersion();
}

} // namespace vesko::db
