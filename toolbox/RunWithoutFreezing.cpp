#include "toolbox/RunWithoutFreezing.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace {

// Shorter than a frame: work done within it never enters the event loop nor shows the cursor.
constexpr std::chrono::milliseconds kUnnoticed{8};

} // namespace

void RunWithoutFreezing(const std::function<void()>& work) {
    QEventLoop loop;
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread worker([&] {
        try {
            work();
            finished.set_value();
        } catch (...) {
            finished.set_exception(std::current_exception());
        }
        // Posted to the loop's thread: handled once the loop runs, or dropped with the loop.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (done.wait_for(kUnnoticed) != std::future_status::ready) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        done.wait(); // the loop ends early only when the program is quitting
        QGuiApplication::restoreOverrideCursor();
    }
    worker.join();
    done.get();
}
