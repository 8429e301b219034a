#include "browser/PagePaintWatch.h"

#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWidget>

namespace browser {

PagePaintWatch::PagePaintWatch(QWidget* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    followSceneWidgets();
}

// A child is announced while it is still being made, before it is a scene widget; by its
// polish, which comes before it is first shown, it is whole.
bool PagePaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::ChildPolished)
        followSceneWidgets();
    return QObject::eventFilter(watched, event);
}

void PagePaintWatch::followSceneWidgets() {
    const auto scenes = view_->findChildren<QQuickWidget*>(Qt::FindDirectChildrenOnly);
    followed_.removeAll(nullptr);
    for (QQuickWidget* scene : scenes) {
        if (followed_.contains(scene))
            continue;
        followed_.append(scene);
        // The scene widget renders on this thread, so the signal comes as the picture is done.
        connect(scene->quickWindow(), &QQuickWindow::afterRendering, this,
                &PagePaintWatch::painted);
    }
}

} // namespace browser
