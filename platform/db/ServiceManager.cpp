#include "platform/db/ServiceManager.h"

#include "platform/db/FirebirdClient.h"

#include <ibase.h>

namespace vesko::db {

ServiceManager::ServiceManager(const ServiceSettings &settings) : m_settings(settings) {
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_ATTACH);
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

QString serverVersion(const ServiceSettings &settings) {
    return ServiceManager(settings).serverVersion();
}

} // namespace vesko::db
