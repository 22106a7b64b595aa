// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Where everything of the key map form lies, in dialog units; the scale and the
// slot boxes come from keymap/SlotLayout.h.
#pragma once

#include "keymap/SlotLayout.h"

#include <QRect>

#include <array>
#include <span>

namespace zorvat::form {

QRect ToPixels(const DuRect& du);

inline constexpr DuRect kFormSize{0, 0, 869, 677};

// The controller picture, in pixels, at its own size.
inline constexpr QRect kControllerPicture{kControllerPictureRect.X, kControllerPictureRect.Y,
                                          kControllerPictureRect.W, kControllerPictureRect.H};
inline constexpr const char* kControllerPictureFile = ":/pictures/controller.svg";

// L3 and R3: taller, with a sunken edge.
bool IsStickPressBox(int boxId);

inline constexpr int kSendButtonId = 1468;
inline constexpr DuRect kSendButton{18, 15, 70, 17};
inline constexpr int kSniperCaptionId = 1499;
inline constexpr DuRect kSniperCaption{188, 250, 100, 15};
inline constexpr DuRect kHintLine{60, 380, 390, 11};

// The pictures with instructions and headings; shown at their own pixel size
// with their top left corner at the dialog-unit position.
struct Picture {
    int ResourceId;             // 339 .. 344
    const char* File;           // Qt resource path
    int X, Y;                   // dialog units
    int PixelW, PixelH;         // own size in pixels
    const char* AccessibleName; // in Chinese; translated in the context "FormPictures"
};
std::span<const Picture> Pictures();

// Mouse settings rows: the dialog-unit y of each field's row (MouseField order).
const std::array<int, 9>& MouseRowY();
inline constexpr int kLabelX1 = 24, kLabelX2 = 250, kLabelW = 70, kLabelH = 11;
inline constexpr int kBoxX1 = 120, kBoxX2 = 346, kBoxW = 55, kBoxH = 12;

// The ruled grid: twelve horizontal lines and four vertical ones, each a
// one-unit sunken frame.
struct GridLine {
    DuRect Rect;
};
std::span<const GridLine> GridLines();

// Keyboard focus order of the form's controls, by control id: the slot boxes,
// the send button, the sniper box, then each group's mouse boxes row by row.
std::span<const int> TabOrder();

} // namespace zorvat::form
