// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Turns Qt's keyboard, mouse and wheel events into key capture's inputs
// (keymap/KeyCapture.h): a key by the virtual-key code, scan code and extended
// flag Windows gives the same physical key, a mouse button, a wheel step.
//
// Keys are told by their physical position: on X11 and Wayland the native scan
// code is the evdev key code + 8, and each physical key has one set-1 scan
// code, extended flag and US-layout virtual-key code, whatever the layout
// prints on it. Where a platform gives no scan code the Qt key is used instead.
#pragma once

#include "keymap/KeyCapture.h"

#include <QEvent>
#include <QPoint>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace zorvat {

// The virtual-key code Windows gives a key with no code of its own.
inline constexpr std::uint32_t kUnknownVirtualKey = 0xFF;

// One key press or release. `modifiers` are as QKeyEvent::modifiers() reports
// them (for a modifier key's own press they include that modifier).
// `nativeScanCode` is the platform's (evdev + 8 on X11 and Wayland), 0 when
// unknown. Auto-repeated releases give nothing: only presses repeat.
std::optional<KeyInput> TranslateKey(int qtKey, std::uint32_t nativeScanCode, Qt::KeyboardModifiers modifiers,
                                     bool autoRepeat, bool release);
std::optional<KeyInput> TranslateKeyEvent(const QKeyEvent& event);

// Whether the key is the left Ctrl key (by scan code; by Qt key when the
// platform gives none).
bool IsLeftCtrlKey(int qtKey, std::uint32_t nativeScanCode);

// A button press or double click: a left double click, or a press of the
// right, middle or an extra button (also on their double clicks, so that
// each click counts). Nothing for a single left press, other buttons and
// other event types. `buttons` are those held, with or without `button`.
std::optional<ButtonInput> TranslateMouseButton(QEvent::Type type, Qt::MouseButton button,
                                                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
std::optional<ButtonInput> TranslateMouseEvent(const QMouseEvent& event);

// A wheel turn or tilt: the vertical distance (positive away from the user)
// decides when there is one, else the horizontal (positive to the left, as
// Qt reports it); 120 is a notch. `inverted` undoes a system setting that
// reverses the direction ("natural scrolling"). `altTransposes` says the
// platform turns a vertical wheel into a horizontal one while Alt is held (X11
// does); that is undone, so that Alt changes nothing.
std::optional<WheelInput> TranslateWheel(QPoint angleDelta, bool inverted, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers modifiers, bool altTransposes);
std::optional<WheelInput> TranslateWheelEvent(const QWheelEvent& event, bool altTransposes);

// True when the running platform plugin transposes the wheel under Alt: xcb
// does; Wayland ("wayland", "wayland-egl", ...) passes the wheel as the
// compositor reports it, with a tilt to the right as negative x like xcb.
bool PlatformTransposesWheelWithAlt();
bool PlatformTransposesWheelWithAlt(const QString& platformName);

} // namespace zorvat
