// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The visual looks chosen by the setting "ApplicationLook": each number gives
// its own Qt style and palette.
#pragma once

#include <QColor>
#include <QString>

namespace zorvat {

struct Look {
    int Number;        // 205..219; 0 for the fallback of any other number
    const char* Style; // Qt style name
    const char* Name;  // what it imitates
};

// Applies the look's style and palette to the whole application. Selected
// text keeps at least kMinTextContrast against the highlight.
void ApplyLookToApplication(int number);

// The contrast ratio of two colours, 1 to 21 (WCAG 2): text needs 4.5.
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kMinTextContrast = 4.5;

} // namespace zorvat
