#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include <QEventLoop>
#include <QMetaObject>

namespace pondmark {

// Lets the event loop handle what is pending once (painting, clicks), then returns.
void LetEventLoopRun();

// Runs `work` on a thread of its own while the event loop goes on, so that the windows stay
// painted and can be used; returns its result or raises its error once it is done. Whoever
// calls this guards its handlers against being entered again meanwhile.
template <typename Result> Result WaitWhileWorking(const std::function<Result()>& work) {
    std::optional<Result> result;
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

} // namespace pondmark
