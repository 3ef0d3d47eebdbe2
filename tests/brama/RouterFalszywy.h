#pragma once
// A fake home router for the tests of the router client: it answers the UPnP search with the
// address of its description and serves it and the connection service's answers over HTTP, as
// a test wants it: well, dripping a byte at a time, with far too much, naming addresses it
// does not hold or the host's own port. It runs on the thread that makes it, under its loop.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>


class QTcpSocket;

class RouterFalszywy : public QObject {
public:
    enum class Kapie { Nic, Opis, Odpowiedz }; // what comes a byte at a time

    struct Zachowanie {
        Kapie drips = Kapie::Nic;
        bool hugeDescription = false;    // a description of 2 GB, sent as fast as it goes
        int unreachableAnswers = 0;      // answers to the search naming another machine, first
        QByteArray controlUrl = "/ctl";  // where the description says the service is
        QByteArray publicAddress = "83.21.4.7";
    };

    // Listens for the search on `address` at any free port, or, given the router's home
    // interface, in the UPnP group there; serves HTTP on `address`.
    RouterFalszywy(const QHostAddress& address, Zachowanie behaviour, const QString& homeInterface = {});

    quint16 SearchPort() const { return ssdp.localPort(); }
    // Connections to its HTTP server so far.
    int Connections() const { return connections; }
    // Bytes of the 2 GB description it has got out before the client stopped reading.
    qint64 HugeBytesSent() const { return hugeSent; }

private:
    void AnswerSearch();
    void Serve(QTcpSocket* client);
    QByteArray Reply(const QByteArray& request) const;
    void Drip(QTcpSocket* client, const QByteArray& reply);
    void SendHuge(QTcpSocket* client);

    QHostAddress address;
    Zachowanie behaviour;
    QUdpSocket ssdp;
    QTcpServer http;
    int connections = 0;
    qint64 hugeSent = 0;
};
