#pragma once
// A port nobody listens on: one the system gave a listener that has closed again.

#include <QTcpServer>

inline quint16 FreePort()
{
    QTcpServer probe;
    probe.listen();
    return probe.serverPort();
}
