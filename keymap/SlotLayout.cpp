// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/SlotLayout.h"

#include <cmath>

namespace zorvat::form {

int DuToPxX(int du)
{
    return static_cast<int>(std::lround(du * kPxPerDuX));
}
int DuToPxY(int du)
{
    return static_cast<int>(std::lround(du * kPxPerDuY));
}

PxRect DuToPx(const DuRect& du)
{
    return {DuToPxX(du.X), DuToPxY(du.Y), DuToPxX(du.W), DuToPxY(du.H)};
}

const std::array<DuRect, 22>& SlotBoxRects()
{
    static const std::array<DuRect, 22> rects{{
        {164, 131, 51, 12}, // 1000 Select
        {143, 178, 40, 19}, // 1001 L3
        {265, 184, 41, 19}, // 1002 R3
        {233, 131, 51, 12}, // 1003 Start
        // The D-pad's boxes are wide enough for names such as "Wheel Forward":
        // up and down about their arms' middle, left and right outwards.
        {73, 109, 56, 12},  // 1004 D-pad up
        {106, 129, 56, 12}, // 1005 D-pad right
        {73, 150, 56, 12},  // 1006 D-pad down
        {41, 129, 56, 12},  // 1007 D-pad left
        {16, 61, 51, 12},   // 1008 L2
        {388, 63, 45, 12},  // 1009 R2
        {74, 68, 51, 12},   // 1010 L1
        {320, 69, 51, 12},  // 1011 R1
        {328, 86, 36, 12},  // 1012 Triangle
        {361, 114, 36, 12}, // 1013 Circle
        {327, 164, 36, 12}, // 1014 Cross
        {293, 115, 36, 12}, // 1015 Square
        {197, 152, 51, 12}, // 1016 Home
        {88, 184, 51, 12},  // 1017 left stick left
        {189, 184, 48, 12}, // 1018 left stick right
        {136, 156, 49, 12}, // 1019 left stick up
        {140, 209, 51, 12}, // 1020 left stick down
        {180, 282, 75, 12}, // 1021 sniper-mode key
    }};
    return rects;
}

} // namespace zorvat::form
