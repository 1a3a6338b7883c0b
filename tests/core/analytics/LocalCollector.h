/*
 * Accepts HTTP connections on the loopback interface, keeps each request in a list and replies in
 * a chosen way. Every connection gets its own buffer; once the blank line after the headers
 * arrives, the head is parsed into the list and the reply is written. It all happens in slots on
 * the thread that owns the object, so the list needs no lock but fills only while that thread runs
 * its event loop.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

// A stand-in analytics collector on 127.0.0.1: records each request's line and headers and answers
// as told. It runs on the test's thread, so a test spins the event loop while hits are on their way.
class LocalCollector : public QObject {
public:
    // Garbage sends bytes that are not HTTP and closes; Silent sends nothing and leaves the
    // connection open, so the client keeps waiting.
    enum class Answer { NoContent, Garbage, Silent };

    struct Request {
        QByteArray method;
        QByteArray target;                                // path and query exactly as received
        QList<std::pair<QByteArray, QByteArray>> headers; // names lower-cased, in order

        QString path() const { return QUrl::fromEncoded(target).path(); }
        QByteArray rawQuery() const {
            const qsizetype q = target.indexOf('?');
            return q < 0 ? QByteArray() : target.mid(q + 1);
        }
        QList<std::pair<QString, QString>> query() const {
            return QUrlQuery(QString::fromLatin1(rawQuery())).queryItems(QUrl::FullyDecoded);
        }
        // Returns the first match. The marker text tells a parameter that was not sent from one
        // sent with an empty value.
        QString param(const QString &name) const {
            for (const auto &[n, v] : query()) {
                if (n == name)
                    return v;
            }
            return QStringLiteral("<absent>");
        }
        // The name must be given in lower case, as the recorded names are.
        QByteArray header(const QByteArray &name) const {
            for (const auto &[n, v] : headers) {
                if (n == name)
                    return v;
            }
            return "<absent>";
        }
    };

    Answer answer = Answer::NoContent;
    QList<Request> requests;

    // No port is given, so the system picks a free one; address() is useful only after this has
    // succeeded.
    bool listen() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket *socket) {
        socket->setParent(this);
        // Shared with the slot, because a request's head may arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            record(buffer->left(end));
            buffer->clear();
            if (answer == Answer::NoContent)
                socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            else if (answer == Answer::Garbage)
                socket->write(QByteArray("\x00\xff\xfe not a reply at all \r\n\r\n\x01\x02", 30));
            // Bytes already written are still sent before the socket closes.
            if (answer != Answer::Silent)
                socket->disconnectFromHost();
        });
    }

    void record(const QByteArray &head) {
        const QList<QByteArray> lines = head.split('\n');
        Request r;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // Split at the first colon only, so a value such as host:port stays whole; a line
            // without a name is skipped.
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                r.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
        }
        requests.append(r);
    }

    QTcpServer m_server;
};
