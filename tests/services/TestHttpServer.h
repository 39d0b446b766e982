/*
 * Gives network tests a local HTTP or HTTPS peer that runs in the thread which created it.
 * Incoming bytes gather in one buffer per connection until a whole request is present, which is
 * then recorded and handled according to the mode. All of this hangs on signals, so nothing is
 * accepted, read or answered unless that thread runs an event loop. Call setReply() before the
 * exchange, because body and mode are looked up only when a request is complete.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Speaks TLS with a self-signed certificate for 127.0.0.1 when asked to.
class TestTlsAwareServer : public QTcpServer
{
public:
    bool tls = false;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!tls) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        // An override that makes its own socket has to queue it with addPendingConnection(), or
        // accept() would never find it. The certificate and key must be set before the handshake
        // starts.
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(readFile("selfsigned.crt")));
        conf.setPrivateKey(QSslKey(readFile("selfsigned.key"), QSsl::Rsa));
        socket->setSslConfiguration(conf);
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    static QByteArray readFile(const char* name)
    {
        QFile f(QString(VC_SERVICES_DATA_DIR "/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A small HTTP server on 127.0.0.1 for the network clients. It records every
// request and answers with a fixed body, never answers, or answers garbage;
// over TLS with a certificate that nobody trusts when made with tls.
class TestHttpServer
{
public:
    enum Mode
    {
        Answer,
        Silent,
        Malformed
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QByteArray> headerNames;
        QByteArray body;
    };

    explicit TestHttpServer(bool tls = false)
    {
        // The flag is set before listening, so that even the first connection takes the right
        // branch. Port 0 lets the system choose a free port, which url() reads back.
        m_server.tls = tls;
        m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    void setReply(const QByteArray& body, Mode mode = Answer)
    {
        m_reply = body;
        m_mode = mode;
    }

    QString url(const QString& path) const
    {
        return QString("%1://127.0.0.1:%2%3")
            .arg(m_server.tls ? "https" : "http")
            .arg(m_server.serverPort())
            .arg(path);
    }

    // A port on which nothing listens.
    static QString closedUrl(const QString& path)
    {
        // Listening for a moment makes the system hand out a free port. Once the probe is closed,
        // a connection there is refused instead of being left to wait.
        QTcpServer probe;
        probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QString("http://127.0.0.1:%1%2").arg(port).arg(path);
    }

    QList<Request> requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // A request may arrive in several pieces, so its buffer has to outlive this loop; the
            // disconnected handler frees it. The socket is only marked for deletion there, because
            // it is still emitting the signal.
            auto* buffer = new QByteArray;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket, buffer] { read(socket, *buffer); });
        }
    }

    void read(QTcpSocket* socket, QByteArray& buffer)
    {
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes. value() yields an empty array where a part is missing.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        int length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            r.headerNames << name;
            if (name == "content-length")
                length = lines[i].mid(colon + 1).trimmed().toInt();
        }
        // With the header end at 60 and a Content-Length of 5, the request is whole at 60 + 4 + 5
        // = 69 bytes. Until then the next readyRead parses the grown buffer from its start again.
        if (buffer.size() < end + 4 + length)
            return;
        r.body = buffer.mid(end + 4, length);
        buffer.clear();
        requests << r;
        // The request is already recorded, but the connection stays open, so that the client's own
        // time limit has to end it.
        if (m_mode == Silent)
            return;
        if (m_mode == Malformed) {
            socket->write("this is not http\r\n\r\n" + m_reply);
        } else {
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(m_reply.size()) + "\r\n\r\n" + m_reply);
        }
        // Bytes still waiting are written before the connection closes.
        socket->disconnectFromHost();
    }

    TestTlsAwareServer m_server;
    QByteArray m_reply;
    Mode m_mode = Answer;
};
