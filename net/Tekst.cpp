#include "net/Tekst.h"

#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tekst {

namespace {

constexpr const char* kCodePage = "windows-1250";
// The converter marks each character it cannot hold with the substitute byte 0x1A.
constexpr char kSubstitute = 0x1A;

// Opening a converter costs far more than converting a name, so each thread opens one of each
// once. Stateless: nothing left over from one text is carried into the next.
QStringDecoder& Decoder()
{
    thread_local QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    return decoder;
}

QStringEncoder& Encoder()
{
    thread_local QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    return encoder;
}

} // namespace

QString FromWire(std::string_view bytes)
{
    return Decoder().decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToWire(const QString& text, int maxBytes)
{
    const QByteArray encoded = Encoder().encode(text);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    std::replace(bytes.begin(), bytes.end(), kSubstitute, '?');
    std::erase(bytes, protocol::kTerminator[0]);
    bytes = protocol::DecodeText(bytes); // control bytes as spaces, as every copy receives them
    if (bytes.size() > static_cast<std::size_t>(maxBytes))
        bytes.resize(static_cast<std::size_t>(maxBytes));
    return bytes;
}

std::string FromUtf8(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInvalidToNull);
    const QString text = decoder.decode(utf8);
    const QByteArray encoded = Encoder().encode(text);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    std::replace(bytes.begin(), bytes.end(), kSubstitute, '\0');
    return bytes;
}

QByteArray ToUtf8(std::string_view windows1250) { return FromWire(windows1250).toUtf8(); }

} // namespace tekst
