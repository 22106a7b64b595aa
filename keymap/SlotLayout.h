// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Where the controller picture and the slot boxes over it lie on the key map
// form: the slot boxes in dialog units, the picture in pixels, and the scale
// that turns dialog units into pixels (one horizontal unit 1.5 px, one vertical
// unit 1.625 px, as with dialog base units of 6 by 13 pixels). The form and the
// printed page of a key map both place the keys by these.
#pragma once

#include <array>

namespace zorvat::form {

inline constexpr double kPxPerDuX = 1.5;
inline constexpr double kPxPerDuY = 1.625;

struct DuRect {
    int X, Y, W, H;
};

struct PxRect {
    int X, Y, W, H;
};

// Rounded to whole pixels.
int DuToPxX(int du);
int DuToPxY(int du);
PxRect DuToPx(const DuRect& du);

// The controller picture, in pixels of the form, at its own size.
inline constexpr PxRect kControllerPictureRect{26, 70, 634, 319};

// Slot boxes, indexed by slot (box id 1000 + slot).
const std::array<DuRect, 22>& SlotBoxRects();

} // namespace zorvat::form
