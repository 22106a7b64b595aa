// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Keeps the application's style and palette as they were before a test that
// applies looks.
#pragma once

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

namespace zorvat::test {

class KeepLook {
public:
    KeepLook() : m_style(QApplication::style()->name()), m_palette(QApplication::palette()) {}
    ~KeepLook()
    {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }
    KeepLook(const KeepLook&) = delete;
    KeepLook& operator=(const KeepLook&) = delete;

private:
    QString m_style;
    QPalette m_palette;
};

} // namespace zorvat::test
