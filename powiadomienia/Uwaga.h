#pragma once
// The taskbar's attention for a window. Qt's alert asks a window manager that follows the
// freedesktop's rules (_NET_WM_STATE_DEMANDS_ATTENTION); on X11 the window's urgency hint
// (WM_HINTS) says it too, to every window manager and pager, and with none. The hint stays
// until it is dropped, once the player looks.

class QWindow;

class Uwaga {
public:
    static void Ask(QWindow& window);
    static void Drop(QWindow& window);
};
