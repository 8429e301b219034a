#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs step once a modal widget that inherits className is up and, when ready is given, ready
// holds for it; it runs from the event loop that the widget's exec() runs. A modal widget can be
// active a moment before the code that opened it has finished with it (a dialog whose message
// box has just closed, before the dialog selects the bad text again): ready waits for that
// state. Gives up after a bound that only a fault reaches, closing the modal widget that is up
// so that the test fails on what it checks afterwards instead of hanging in exec().
inline void whenModal(const char* className, std::function<void(QWidget*)> step,
                      std::function<bool(QWidget*)> ready = {}) {
    constexpr int kGiveUpMs = 30000;
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal->inherits(className) && (!ready || ready(modal));
        if (!found && !clock->hasExpired(kGiveUpMs))
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (found)
            step(modal);
        else if (modal)
            modal->close();
    });
    timer->start(10);
}
