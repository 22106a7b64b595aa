// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "qtutils/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

namespace zorvat {

namespace {

// The notification: an empty, transparent widget in a corner of the window,
// shown while it has something to say.
constexpr char kObjectName[] = "zorvatAnnouncement";

// A 1×1 hidden widget in the window's top-left corner. It takes no mouse or focus and draws no
// background. Its timer hides it 4000 ms after each Say.
class Announcement : public QWidget {
public:
    explicit Announcement(QWidget* window) : QWidget(window), m_hide(new QTimer(this))
    {
        setObjectName(QLatin1String(kObjectName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
        m_hide->setSingleShot(true);
        m_hide->setInterval(4000);
        connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    }

    // Text is set before show() so that the accessible interface already reads the new name when
    // the widget appears. Calling start() again restarts the 4000 ms timer, so a second text gets
    // its full time.
    void Say(const QString& text)
    {
        Text = text;
        setAccessibleName(text);
        // Each text appears anew, so that it is spoken even when it is the
        // same as the one before.
        hide();
        raise();
        show();
        m_hide->start();
    }

    QString Text;

private:
    QTimer* m_hide;
};

// Gives the announcement the Notification role and takes its name from the Text field.
class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcement*>(widget())->Text;
        return QAccessibleWidget::text(t);
    }
};

// Returns null for every object without the announcement's object name, so other widgets keep
// their usual accessible interfaces.
QAccessibleInterface* AnnouncementFactory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->objectName() == QLatin1String(kObjectName))
        return new AccessibleAnnouncement(static_cast<QWidget*>(object));
    return nullptr;
}

// There is at most one announcement per window, found among the window's direct children. It is
// created only on request, so LastAnnouncement never creates one.
Announcement* FindAnnouncement(QWidget* anywhere, bool create)
{
    if (!anywhere)
        return nullptr;
    QWidget* window = anywhere->window();
    auto* announcement = static_cast<Announcement*>(
        window->findChild<QWidget*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly));
    if (!announcement && create) {
        // The static initializer installs the factory once per process, before the first
        // Announcement is built, so that its interface comes from the factory.
        static const bool installed = [] {
            QAccessible::installFactory(AnnouncementFactory);
            return true;
        }();
        (void)installed;
        announcement = new Announcement(window);
    }
    return announcement;
}

} // namespace

void Announce(QWidget* anywhere, const QString& text)
{
    if (Announcement* announcement = FindAnnouncement(anywhere, true))
        announcement->Say(text);
}

QString LastAnnouncement(QWidget* anywhere)
{
    const Announcement* announcement = FindAnnouncement(anywhere, false);
    // Empty when nothing has been announced in that window yet.
    return announcement ? announcement->Text : QString();
}

} // namespace zorvat
