#include "net/Tekst.h"

#include "net/Protokol.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tekst {

namespace {
constexpr const char* kCodePage = "windows-1250";
}

QString FromWire(std::string_view bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToWire(const QString& text, int maxBytes)
{
    QStringEncoder encoder(kCodePage);
    std::string bytes;
    for (const QChar ch : text) {
        QByteArray encoded = encoder.encode(QStringView(&ch, 1));
        if (encoder.hasError() || encoded.isEmpty()) {
            encoder.resetState();
            encoded = "?";
        }
        bytes.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    }
    std::erase(bytes, protocol::kTerminator[0]);
    if (bytes.size() > static_cast<std::size_t>(maxBytes))
        bytes.resize(static_cast<std::size_t>(maxBytes));
    return bytes;
}

} // namespace tekst
