#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "hash/read_counter.h"
#include "hash/stop_flag.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace pondmark {

// How far one long digest has come, in a page's status bar: it appears once the digest has run for
// half a second, shows the bytes read of the file's length and the speed (or runs as busy when the
// length is not known: a pipe, a device), and goes when the digest ends. Its Stop button, or Esc,
// stops the digest.
class TDigestProgress final : public QWidget {
    Q_OBJECT
public:
    // Sizes are written with `decimalSeparator`, the one the window was given.
    TDigestProgress(const QString& name, QStatusBar* statusBar, std::string decimalSeparator);

    // Follows the digest whose reads `counter` counts, of `length` bytes (0 or less: not known),
    // that `stop` stops; until End.
    void Begin(const TReadCounter& counter, std::int64_t length, TStopFlag& stop);
    void End();

private:
    void Update();

    QProgressBar* bar_;
    QLabel* figures_;
    QPushButton* stopButton_;
    QTimer timer_;
    QElapsedTimer since_;
    const TReadCounter* counter_ = nullptr;
    TStopFlag* stop_ = nullptr;
    std::int64_t length_ = 0;
    const std::string decimalSeparator_;
};

} // namespace pondmark
