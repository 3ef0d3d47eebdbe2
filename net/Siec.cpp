#include "net/Siec.h"

QString Siec::DescribeError(QAbstractSocket::SocketError error, const QString& fallback)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("serwer odrzucił połączenie");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("nie znaleziono serwera o tym adresie");
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("port jest już zajęty");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("brak uprawnień do tego portu");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("serwer nie odpowiada");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("sieć jest niedostępna");
    default:
        return fallback;
    }
}
