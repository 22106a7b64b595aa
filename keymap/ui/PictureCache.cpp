#include "keymap/ui/PictureCache.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void RegisterResources()
{
    Q_INIT_RESOURCE(zorvatkey);
}

namespace zorvat {

void InitResources()
{
    static const bool once = (RegisterResources(), true);
    (void)once;
}

QPixmap RenderedPicture(const QString& resource, QSize size)
{
    InitResources();
    static QHash<QString, QPixmap> cache;
    const QString key = resource + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace zorvat
