// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The status bar's lock indicators: which state each key event gives, and that
// an indicator that is off is drawn greyed but readable in every look.
#include "KeepLook.h"

#include "app/LockIndicators.h"
#include "app/Looks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage Grab(QLabel* label)
{
    return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(LockIndicatorsTest, NativeModifiersGiveCapsAndNumLock)
{
    struct Case {
        quint32 Modifiers;
        bool Caps, Num;
    } const cases[] = {
        {0x00, false, false}, {0x02, true, false},  {0x10, false, true},
        {0x12, true, true},   {0x01, false, false}, {0x0d, false, false}, // Shift, Control, Alt
        {0x13, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LockIndicators::CapsFromModifiers(c.Modifiers), c.Caps) << c.Modifiers;
        EXPECT_EQ(LockIndicators::NumFromModifiers(c.Modifiers), c.Num) << c.Modifiers;
    }
}

TEST(LockIndicatorsTest, OffIsGreyedAndSelectedTextReadableInEveryLook)
{
    zorvat::test::KeepLook keep;
    for (int look = 205; look <= 219; ++look) {
        zorvat::ApplyLookToApplication(look);
        const QPalette palette = QApplication::palette();
        const QColor window = palette.color(QPalette::Window);
        const QColor on = LockIndicators::TextColour(palette, true);
        const QColor off = LockIndicators::TextColour(palette, false);
        EXPECT_EQ(on, palette.color(QPalette::Active, QPalette::WindowText)) << look;
        EXPECT_GE(zorvat::ContrastRatio(off, window), zorvat::kMinTextContrast)
            << look << " off stays readable";
        EXPECT_LT(zorvat::ContrastRatio(off, window), zorvat::ContrastRatio(on, window)) << look;
        // Selected rows (the inputs table, lists) are readable too.
        EXPECT_GE(zorvat::ContrastRatio(palette.color(QPalette::HighlightedText),
                                        palette.color(QPalette::Highlight)),
                  zorvat::kMinTextContrast)
            << look;

        QStatusBar bar;
        bar.resize(400, 30);
        LockIndicators indicators(&bar);
        auto* num = bar.findChild<QLabel*>(QStringLiteral("indicatorNUM"));
        ASSERT_NE(num, nullptr);
        indicators.SetStates(false, true, false);
        const QImage shownOn = Grab(num);
        indicators.SetStates(false, false, false);
        const QImage shownOff = Grab(num);
        EXPECT_NE(shownOn, shownOff) << look;
        EXPECT_TRUE(num->isEnabled()) << look;
    }
}

TEST(LockIndicatorsTest, LockKeysToggleTheirIndicator)
{
    QStatusBar bar;
    LockIndicators indicators(&bar);
    // Delivered as Qt does: to the focus widget, or to the window when none
    // has the focus; from there the event also goes up to the parents.
    QLabel target(&bar);
    const auto press = [&](Qt::Key key, bool autoRepeat = false) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QObject* focus = QGuiApplication::focusObject();
        QApplication::sendEvent(focus ? focus : &bar, &down);
    };
    press(Qt::Key_CapsLock);
    press(Qt::Key_ScrollLock);
    EXPECT_TRUE(indicators.CapsLock());
    EXPECT_FALSE(indicators.NumLock());
    EXPECT_TRUE(indicators.ScrollLock());
    press(Qt::Key_CapsLock, true); // a held key repeats without toggling
    press(Qt::Key_A);
    EXPECT_TRUE(indicators.CapsLock());
    press(Qt::Key_CapsLock);
    press(Qt::Key_NumLock);
    EXPECT_FALSE(indicators.CapsLock());
    EXPECT_TRUE(indicators.NumLock());
}
