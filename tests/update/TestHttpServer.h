#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: canned status, headers and bodies per path,
// truncated bodies, delays and stalls, and a log of every request. It runs in the test's own thread:
// the update component's local event loop serves it while waiting for the answer.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <vector>

namespace vantrel::test {

struct CannedResponse {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    bool sendLength = true;    // Content-Length header
    qsizetype truncateAt = -1; // send only this many body bytes, then close
    int delayMs = 0;           // wait before answering
    qsizetype stallAt = -1;    // send this many body bytes, then wait for `stallUntil`
    std::function<bool()> stallUntil;
    std::function<void()> onRequest; // runs when the request has arrived
};

struct LoggedRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names lower-cased
};

// A self-signed certificate for 127.0.0.1, valid from 2000 to 9999, and its key.
inline const char kTestCertificate[] = "-----BEGIN CERTIFICATE-----\n"
                                       "MIIBTjCB9qADAgECAhR4ouA2oeJoRsbeu8xVKsvlXlDK9zAKBggqhkjOPQQDAjAU\n"
                                       "MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMDAwMTAxMDAwMDAwWhgPOTk5OTEyMzEy\n"
                                       "MzU5NTlaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49\n"
                                       "AwEHA0IABAjLXvvz41Z2/rXFUPCFzmANYQVSRkWf36B2KDU2WGp084/y/DtwB7PD\n"
                                       "/VXtlQkjigBb70wSQzFOC25dQGYmw8GjJDAiMA8GA1UdEwEB/wQFMAMBAf8wDwYD\n"
                                       "VR0RBAgwBocEfwAAATAKBggqhkjOPQQDAgNHADBEAiAeH6q69IYCQLLYXneTaPoU\n"
                                       "Nm5rA8Qs0EtjQzDM7iQOWAIgWvWk+ZW5sZzYWZ1Iv+fbr5L36xNLVpR87aB4fNFB\n"
                                       "XZM=\n"
                                       "-----END CERTIFICATE-----\n";
inline const char kTestKey[] = "-----BEGIN PRIVATE KEY-----\n"
                               "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgxe4Rdkk3FfvcjMrC\n"
                               "jOmNXPewykoTJ+ghQ6oFl1S3Qc2hRANCAAQIy1778+NWdv61xVDwhc5gDWEFUkZF\n"
                               "n9+gdig1NlhqdPOP8vw7cAezw/1V7ZUJI4oAW+9MEkMxTgtuXUBmJsPB\n"
                               "-----END PRIVATE KEY-----\n";

// Clients of this process trust the test certificate for the life of the object.
class ScopedTrustedTestCertificate {
  public:
    ScopedTrustedTestCertificate() {
        QSslConfiguration trusting = previous_;
        trusting.addCaCertificate(QSslCertificate(QByteArray(kTestCertificate)));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~ScopedTrustedTestCertificate() { QSslConfiguration::setDefaultConfiguration(previous_); }

  private:
    QSslConfiguration previous_ = QSslConfiguration::defaultConfiguration();
};

class TestHttpServer : public QObject {
  public:
    // Plain HTTP, or with `tls` HTTPS under the test certificate.
    explicit TestHttpServer(bool tls = false) : tls_(tls) {
        if (tls) {
            auto* secure = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(QByteArray(kTestCertificate)));
            config.setPrivateKey(QSslKey(QByteArray(kTestKey), QSsl::Ec));
            secure->setSslConfiguration(config);
            server_ = secure;
        } else {
            server_ = new QTcpServer(this);
        }
        server_->listen(QHostAddress::LocalHost, 0);
        const auto serve = [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                Serve(socket);
        };
        connect(server_, &QTcpServer::newConnection, this, serve);
        // An encrypted connection is pending once its handshake is over.
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, serve);
    }

    quint16 Port() const { return server_->serverPort(); }
    QString Url(const QString& path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(Port()).arg(path);
    }
    void Route(const QByteArray& path, CannedResponse response) { routes_[path] = std::move(response); }
    const std::vector<LoggedRequest>& Requests() const { return requests_; }
    int Count(const QByteArray& path) const {
        int n = 0;
        for (const LoggedRequest& r : requests_)
            n += r.path == path;
        return n;
    }

  private:
    void Serve(QTcpSocket* socket) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray& buffer = pending_[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) return;
            LoggedRequest request;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()] =
                        lines[i].mid(colon + 1).trimmed();
            }
            pending_.remove(socket);
            requests_.push_back(request);
            Answer(socket, routes_.value(request.path, NotFound()));
        });
    }

    static CannedResponse NotFound() {
        CannedResponse response;
        response.status = 404;
        response.reason = "Not Found";
        response.body = "<html><body>Not Found</body></html>";
        return response;
    }

    void Answer(QTcpSocket* socket, const CannedResponse& response) {
        if (response.onRequest) response.onRequest();
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (!guard) return;
            QByteArray head =
                "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
            head += "Connection: close\r\n";
            if (response.sendLength)
                head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            for (const auto& [name, value] : response.headers)
                head += name + ": " + value + "\r\n";
            head += "\r\n";
            guard->write(head);
            QByteArray body = response.body;
            if (response.truncateAt >= 0) body.truncate(response.truncateAt);
            if (response.stallAt >= 0 && response.stallAt < body.size()) {
                guard->write(body.left(response.stallAt));
                Stall(guard, body.mid(response.stallAt), response.stallUntil, 1000);
                return;
            }
            guard->write(body);
            guard->disconnectFromHost();
        });
    }

    // Polls the condition every 10 ms (at most `tries` times) before sending the rest.
    void Stall(QPointer<QTcpSocket> socket, QByteArray rest, std::function<bool()> until, int tries) {
        QTimer::singleShot(10, this, [this, socket, rest, until, tries] {
            if (!socket) return;
            if (tries > 0 && until && !until()) {
                Stall(socket, rest, until, tries - 1);
                return;
            }
            if (!socket) return;
            socket->write(rest);
            socket->disconnectFromHost();
        });
    }

    bool tls_;
    QTcpServer* server_;
    QMap<QByteArray, CannedResponse> routes_;
    QMap<QTcpSocket*, QByteArray> pending_;
    std::vector<LoggedRequest> requests_;
};

} // namespace vantrel::test
