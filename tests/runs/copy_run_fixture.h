#pragma once

// A copy run over a small source tree, with a view that answers it and keeps what it was told.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runs/copy/copy_and_verify_run.h"
#include "runs/copy/copy_grid.h"
#include "support/temp_folder.h"

namespace pondmark::test {

// The lines of a run's error list, read back.
inline std::vector<std::string> Lines(const TCopyErrorList& list) {
    return {list.begin(), list.end()};
}

inline constexpr std::string_view kAbcSha1 = "A9993E364706816ABA3E25717850C26C9CD0D89D";
inline constexpr std::string_view kTopSha1 = "AF2C7B4CA07AE6C74D261BC745E174DF8AB3FFEF";
inline constexpr std::string_view kBSha1 = "E9D71F5EE7C92D6DC9E92FFDAD17B8BD49418F98";
inline constexpr std::string_view kZeroByte = "NOT COMPUTED, ZERO BYTE FILE";
inline constexpr std::string_view kStamp = "26-12-20_090507";

// Answers the run and keeps what it was told.
class RecordingView : public TCopyRunView {
public:
    bool Answer = true;
    std::function<void()> BeforeAnswer = [] {};
    // Asked with the number of files taken to be copied so far.
    std::function<bool(int taken)> Stop = [](int) { return false; };
    TCopyFileOptions Options;
    std::vector<std::string> Questions, Problems, ErrorLines, Messages, Files;
    std::vector<TCopyProgress> Progress;

    void Searching() override {}
    bool Proceed(const std::string& question) override {
        Questions.push_back(question);
        BeforeAnswer();
        return Answer;
    }
    void Started(const std::string&) override {}
    TCopyFileOptions FileOptions() override { return Options; }
    bool StopRequested() override { return Stop(static_cast<int>(taken_.size())); }
    // Told of a file when it is taken and again while the run waits for it.
    void CopyingFile(const std::string& shown) override {
        taken_.insert(shown);
        Files.push_back(shown);
    }
    void Waiting() override {}
    void Problem(const std::string& message) override { Problems.push_back(message); }
    void ErrorListed(const std::string& line) override { ErrorLines.push_back(line); }
    void FileCopied(const TCopiedFile&, const TCopyProgress& progress) override { Progress.push_back(progress); }
    void Listed(int) override {}
    void Message(const std::string& text) override { Messages.push_back(text); }

private:
    std::set<std::string> taken_;
};

inline std::vector<std::string> Column(const TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.push_back(grid.Cell(col, row));
    return cells;
}

// One file to a folder, so that the walk order is the same on every file system; the
// deepest folder is hidden, and is copied like any other.
class CopyRunTest : public testing::Test {
protected:
    CopyRunTest() {
        std::filesystem::create_directories(source.Path() / "sub" / ".hidden");
        source.Write("top.txt", "top");
        source.Write("sub/a.doc", "abc");
        source.Write("sub/.hidden/empty.doc", "");
    }

    TCopyRunOutcome Run(TCopyRunMode mode = TCopyRunMode::CopyAndVerify, int filesInHand = kCopiesAtOnce) {
        TCopyRunOptions options;
        options.SourceDir = source.Path().string();
        options.DestinationDir = destination.Path().string();
        options.Mode = mode;
        options.StartTime = {2026, 12, 20, 9, 5, 7};
        options.Locale = locale;
        options.FilesInHand = filesInHand;
        options.CopyWritten = copyWritten;
        options.CopyFlushed = copyFlushed;
        options.Abandon = abandon;
        return ProcessDir(options, grid, view);
    }

    std::string Src(const std::string& name) const { return (source.Path() / name).string(); }
    std::string RunFolder() const { return (destination.Path() / ("Pondmark_" + std::string(kStamp))).string(); }
    // Where rebuild mode puts the copy of a source file: below the run folder, the source's
    // whole path.
    std::string Rebuilt(const std::string& name) const { return RunFolder() + Src(name); }

    TempFolder source, destination;
    platform::LocaleSettings locale{".", '/', "%d/%m/%Y", ':', "%H:%M:%S"};
    TStringGrid grid = NewCopyGrid();
    RecordingView view;
    std::function<void(const std::string&)> copyWritten;
    std::function<void(const std::string&, platform::TReplacementFile&)> copyFlushed;
    const TStopFlag* abandon = nullptr;
};

} // namespace pondmark::test
