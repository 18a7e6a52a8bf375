#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runs/disk/disk_hashing_view.h"
#include "runs/disk/local_moment.h"

namespace pondmark::test {

// A disk run's view on a clock the test moves: it keeps what the run showed and asked, and
// lets the test act where the event loop would run other handlers.
class TRecordingDiskView : public TDiskHashingView {
public:
    TLocalMoment Clock = MomentOf({2026, 12, 20, 9, 5, 7});
    platform::LocaleSettings Settings{".", '-', "%d-%m-%Y", '.', "%H.%M.%S"};
    std::function<void()> OnEventLoop = [] {};
    std::function<void(const std::string&)> OnMessage = [](const std::string&) {};
    std::function<void(std::chrono::milliseconds)> OnWait = [](std::chrono::milliseconds) {};

    std::map<TDiskField, std::string> Fields;
    std::vector<std::pair<TDiskField, std::string>> Shown;
    std::vector<std::pair<std::int64_t, std::int64_t>> Hashed; // after each block: done, length
    std::vector<std::string> Messages;
    std::vector<bool> StopEnabled;
    std::vector<std::chrono::milliseconds> Waits;
    int EventLoopTurns = 0;

    platform::LocalDateTime Now() override { return LocalDateTimeOf(Clock); }
    const platform::LocaleSettings& Locale() override { return Settings; }
    void Show(TDiskField field, const std::string& text) override {
        Fields[field] = text;
        Shown.emplace_back(field, text);
    }
    void BlockHashed(std::int64_t done, std::int64_t length) override { Hashed.emplace_back(done, length); }
    void ShowMessage(const std::string& text) override {
        Messages.push_back(text);
        OnMessage(text);
    }
    void EnableStop(bool enabled) override { StopEnabled.push_back(enabled); }
    void LetEventLoopRun() override {
        ++EventLoopTurns;
        OnEventLoop();
    }
    void WaitOnEventLoop(std::chrono::milliseconds wait) override {
        Waits.push_back(wait);
        Clock += wait;
        OnWait(wait);
    }
};

} // namespace pondmark::test
