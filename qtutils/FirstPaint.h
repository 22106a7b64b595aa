// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Runs a function once, after the first paint of a window has been handled:
// the moment a start-up is over for the user (--screenshot, --measure-startup,
// and the start-up benchmark's floor window).
#pragma once

#include <QEvent>
#include <QImageWriter>
#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace zorvat {

class FirstPaint : public QObject {
public:
    // A child of `window`; `then` runs from the event loop once the paint is over.
    FirstPaint(QWidget* window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            auto then = std::move(m_then);
            m_then = nullptr;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// Saves a picture of `window` as it is painted now to a PNG file, compressed at
// zlib's fastest level: it is written at the end of a start-up, where the
// default level alone takes a fifth of the whole start-up, for a file 5%
// smaller. Qt takes the PNG compression from 0 to 100 (0 to 10 store the
// pixels uncompressed); 11 is zlib's level 1.
inline bool SaveScreenshot(QWidget* window, const QString& file)
{
    QImageWriter writer(file, "png");
    writer.setCompression(11);
    return writer.write(window->grab().toImage());
}

} // namespace zorvat
