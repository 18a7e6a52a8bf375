#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace pondmark {

// Jobs run on threads of their own, at most `width` at once, and their results are taken in the
// order the jobs were added, whatever order they finish in. There is a thread for every job that
// may be under way, so a job added when there is room starts at once.
template <typename Result> class TOrderedWork {
public:
    explicit TOrderedWork(std::size_t width) : width_(width < 1 ? 1 : width) {}

    // Waits for the jobs added to end; results not taken are dropped.
    ~TOrderedWork() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    TOrderedWork(const TOrderedWork&) = delete;
    TOrderedWork& operator=(const TOrderedWork&) = delete;

    bool HasRoom() const { return results_.size() < width_; }
    bool Empty() const { return results_.empty(); }

    void Add(std::function<Result()> job) {
        std::packaged_task<Result()> task(std::move(job));
        results_.push_back(task.get_future());
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(task));
        }
        if (threads_.size() < width_)
            threads_.emplace_back([this] { Serve(); });
        wake_.notify_one();
    }

    // The oldest job's result, once it is there; `whileWaiting` is called every `patience` until
    // then. A job's error is raised here.
    Result TakeOldest(const std::function<void()>& whileWaiting,
                      std::chrono::milliseconds patience = std::chrono::milliseconds(20)) {
        std::future<Result> oldest = std::move(results_.front());
        results_.pop_front();
        while (oldest.wait_for(patience) != std::future_status::ready)
            whileWaiting();
        return oldest.get();
    }

private:
    void Serve() {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
                if (waiting_.empty())
                    return;
                task = std::move(waiting_.front());
                waiting_.pop_front();
            }
            task();
        }
    }

    const std::size_t width_;
    std::deque<std::future<Result>> results_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> waiting_;
    bool ending_ = false;
};

} // namespace pondmark
