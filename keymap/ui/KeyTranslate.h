// Turns Qt's keyboard, mouse and wheel events into the values Windows reports
// for the same input (message number, virtual-key code, key data, button
// state, wheel distance), which is what key capture decides on.
//
// Keys are told by their physical position: on X11 and Wayland the native scan
// code is the evdev key code + 8, and each physical key has one set-1 scan
// code, extended bit and US-layout virtual-key code, whatever the layout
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

// Windows' button and modifier state bits (the low word of a mouse message's
// first parameter).
namespace mk {
inline constexpr std::uint32_t LButton = 0x0001;
inline constexpr std::uint32_t RButton = 0x0002;
inline constexpr std::uint32_t Shift = 0x0004;
inline constexpr std::uint32_t Control = 0x0008;
inline constexpr std::uint32_t MButton = 0x0010;
inline constexpr std::uint32_t XButton1 = 0x0020;
inline constexpr std::uint32_t XButton2 = 0x0040;
} // namespace mk

// The virtual-key code Windows gives a key with no code of its own.
inline constexpr std::uint32_t kUnknownVirtualKey = 0xFF;

// One key press or release. `modifiers` are as QKeyEvent::modifiers() reports
// them (for a modifier key's own press they include that modifier).
// `nativeScanCode` is the platform's (evdev + 8 on X11 and Wayland), 0 when
// unknown. Auto-repeated releases give nothing: Windows repeats presses only.
std::optional<InputMessage> TranslateKey(int qtKey, std::uint32_t nativeScanCode,
                                         Qt::KeyboardModifiers modifiers, bool autoRepeat, bool release);
std::optional<InputMessage> TranslateKeyEvent(const QKeyEvent& event);

// Whether the key is the left Ctrl key (by scan code; by Qt key when the
// platform gives none).
bool IsLeftCtrlKey(int qtKey, std::uint32_t nativeScanCode);

// Windows' button and modifier state for the buttons held and the keyboard
// modifiers (Shift and Ctrl; Alt has no bit).
std::uint32_t MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// A button press or double click: WM_LBUTTONDBLCLK for a left double click,
// the button-down message for the right, middle and extra buttons (also on
// their double clicks, so that each click counts), WM_LBUTTONDOWN for a single
// left press. Nothing for other buttons and event types.
std::optional<InputMessage> TranslateMouseButton(QEvent::Type type, Qt::MouseButton button,
                                                 Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
std::optional<InputMessage> TranslateMouseEvent(const QMouseEvent& event);

// A wheel turn or tilt: WM_MOUSEWHEEL with the vertical distance (positive
// away from the user) or WM_MOUSEHWHEEL with the horizontal one (positive to
// the right), passed on as reported (120 a notch, more when several notches
// come at once). `inverted` undoes a system setting that reverses the
// direction ("natural scrolling"). `altTransposes` says the platform turns a
// vertical wheel into a horizontal one while Alt is held (X11 does); that is
// undone, since Windows does not.
std::optional<InputMessage> TranslateWheel(QPoint angleDelta, bool inverted, Qt::MouseButtons buttons,
                                           Qt::KeyboardModifiers modifiers, bool altTransposes);
std::optional<InputMessage> TranslateWheelEvent(const QWheelEvent& event, bool altTransposes);

// True when the running platform plugin transposes the wheel under Alt: xcb
// does; Wayland ("wayland", "wayland-egl", ...) passes the wheel as the
// compositor reports it, with a tilt to the right as negative x like xcb.
bool PlatformTransposesWheelWithAlt();
bool PlatformTransposesWheelWithAlt(const QString& platformName);

} // namespace zorvat
