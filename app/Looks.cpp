// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/Looks.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <span>

namespace zorvat {

namespace {

// Five opaque colours for a look; Text serves as window and button text, and as edit text only
// when Base is dark.
struct Colours {
    QRgb Window, Button, Base, Highlight, Text;
};

struct LookEntry {
    Look Info;
    Colours Palette;
};

// Look numbers run 205 to 210, then 215 to 219; any number outside the table, such as 211, reaches
// Fallback through EntryFor.
std::span<const LookEntry> Entries()
{
    static const LookEntry entries[] = {
        {{205, "Windows", "plain"}, {0xffd4d0c8, 0xffd4d0c8, 0xffffffff, 0xff0a246a, 0xff000000}},
        {{206, "Windows", "Office XP"}, {0xfff0eee8, 0xffe6e4de, 0xffffffff, 0xff316ac5, 0xff000000}},
        {{207, "Windows", "Windows XP"}, {0xffece9d8, 0xffece9d8, 0xffffffff, 0xff316ac5, 0xff000000}},
        {{208, "Fusion", "Office 2003"}, {0xffc3daf9, 0xffdce9fb, 0xffffffff, 0xff316ac5, 0xff000000}},
        {{209, "Fusion", "Visual Studio 2005"}, {0xffeeede5, 0xffe5e3d6, 0xffffffff, 0xff3169c6, 0xff000000}},
        {{210, "Fusion", "Visual Studio 2008"}, {0xffe9ecf3, 0xfff0f2f7, 0xffffffff, 0xff3399ff, 0xff000000}},
        {{215, "Fusion", "Office 2007 blue"}, {0xffd6e4f5, 0xffe4eefb, 0xffffffff, 0xff4f81bd, 0xff15428b}},
        {{216, "Fusion", "Office 2007 black"}, {0xff535353, 0xff6a6a6a, 0xff3c3c3c, 0xffffb33c, 0xfff0f0f0}},
        {{217, "Fusion", "Office 2007 silver"}, {0xffdde1e7, 0xffeceef2, 0xffffffff, 0xff7e8da3, 0xff000000}},
        {{218, "Fusion", "Office 2007 aqua"}, {0xffcad8e6, 0xffdfeaf3, 0xffffffff, 0xff5c8fbd, 0xff0c2e4e}},
        {{219, "Fusion", "Windows 7"}, {0xfff0f0f0, 0xffe8eef7, 0xffffffff, 0xff3399ff, 0xff000000}},
    };
    return entries;
}

// Numbered 0, so it is never chosen by number: EntryFor returns it only when no table entry
// matches.
const LookEntry& Fallback()
{
    static const LookEntry fallback{{0, "Fusion", "Office 2007"},
                                    {0xffbfdbff, 0xffd9e8fb, 0xffffffff, 0xff3d6fb0, 0xff15428b}};
    return fallback;
}

// Linear search, first match wins; it never fails, so callers need no check for an unknown
// setting.
const LookEntry& EntryFor(int number)
{
    for (const LookEntry& entry : Entries()) {
        if (entry.Info.Number == number)
            return entry;
    }
    return Fallback();
}

} // namespace

void ApplyLookToApplication(int number)
{
    const LookEntry& entry = EntryFor(number);
    // A style name the factory cannot create returns null, and the current application style then
    // stays.
    if (QStyle* style = QStyleFactory::create(QString::fromLatin1(entry.Info.Style)))
        QApplication::setStyle(style);
    const Colours& c = entry.Palette;
    // Taken after setStyle, so the new style's standard palette is the base, and roles the table
    // does not set keep that style's values.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor::fromRgb(c.Window));
    palette.setColor(QPalette::Button, QColor::fromRgb(c.Button));
    palette.setColor(QPalette::Base, QColor::fromRgb(c.Base));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(c.Highlight));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(c.Text));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(c.Text));
    // White on a light highlight (the orange of the dark look) is hard to
    // read: such a highlight takes black text.
    if (ContrastRatio(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)) <
        kMinTextContrast)
        palette.setColor(QPalette::HighlightedText, Qt::black);
    // A dark Base, such as 0xff3c3c3c with a gray of 60, needs light edit text and a dark
    // alternate row; a light Base keeps the standard palette's Text.
    if (qGray(c.Base) < 128) {
        palette.setColor(QPalette::Text, QColor::fromRgb(c.Text));
        palette.setColor(QPalette::AlternateBase, QColor::fromRgb(c.Button));
    }
    QApplication::setPalette(palette);
}

// Each channel is linearised from sRGB, then weighted into a relative luminance.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Order of arguments does not matter. Black against white gives luminances 0 and 1, so (1 +
    // 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace zorvat
