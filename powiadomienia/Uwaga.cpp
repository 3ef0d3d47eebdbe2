#include "powiadomienia/Uwaga.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The fields of WM_HINTS, the first of them its flags; the urgency hint's flag.
constexpr int kHintFields = 9;
constexpr std::uint32_t kUrgency = 1u << 8;

// The window's WM_HINTS as they stand, with the urgency flag set or cleared; nothing but X11.
void SetUrgency(QWindow& window, bool urgent)
{
    // Other platforms may offer an X11 interface of theirs (offscreen's, for GLX) without a display.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr || window.handle() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_get_property_cookie_t asked =
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, asked, nullptr), &std::free);
    std::array<std::uint32_t, kHintFields> hints{};
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        std::copy_n(values, std::min<int>(kHintFields, xcb_get_property_value_length(reply.get()) / 4), hints.begin());
    }
    const std::uint32_t flags = urgent ? hints[0] | kUrgency : hints[0] & ~kUrgency;
    if (flags == hints[0] && reply && reply->format == 32)
        return;
    hints[0] = flags;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kHintFields,
                        hints.data());
    xcb_flush(connection);
}

} // namespace

void Uwaga::Ask(QWindow& window)
{
    window.alert(0); // as QApplication::alert asks it, until the window is active
    SetUrgency(window, true);
}

void Uwaga::Drop(QWindow& window) { SetUrgency(window, false); }
