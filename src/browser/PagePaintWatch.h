#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickWidget;

class QWidget;

namespace browser {

// Tells each time the engine has drawn a new picture of the page into a view.
//
// The engine draws into a scene widget of its own inside the view, made anew when the page's
// renderer changes; a load's end says nothing about whether the page can be seen yet, and
// the first picture often comes several milliseconds later.
class PagePaintWatch : public QObject {
    Q_OBJECT
public:
    explicit PagePaintWatch(QWidget* view);

Q_SIGNALS:
    void painted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followSceneWidgets();

    QWidget* view_;
    QList<QPointer<QQuickWidget>> followed_;
};

} // namespace browser
