#include "brama/Przekierowanie.h"

#include <algorithm>
#include <array>

bool Przekierowanie::Publiczny(const QHostAddress& address)
{
    static const std::array<const char*, 14> kNotPublic{
        "0.0.0.0/8",    "10.0.0.0/8",     "100.64.0.0/10",   "127.0.0.0/8",  "169.254.0.0/16",
        "172.16.0.0/12", "192.0.0.0/24",  "192.0.2.0/24",    "192.168.0.0/16", "198.18.0.0/15",
        "198.51.100.0/24", "203.0.113.0/24", "224.0.0.0/4",  "240.0.0.0/4"};
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return std::ranges::none_of(kNotPublic, [&address](const char* block) {
        return address.isInSubnet(QHostAddress::parseSubnet(QLatin1String(block)));
    });
}
