// Where the first window goes on the screen (window_geometry.cpp holds the rest of the window's
// own layout).
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the first window goes: `wanted` (the window's size) where the available area holds it with
// the window's frame (an empty position: the window system's choice), else the size the area
// holds, centred in it.
QRect first_window_geometry(const QSize &wanted, const QRect &available, const QMargins &frame);
