/*
 * Between Begin and End a timer calls Update, which reads the running digest's counter and redraws
 * the bar and figures. Stopping goes the other way: the button sets the digest's stop flag, and
 * the widget stays until End is called. Counter and flag are borrowed, so both must live until
 * End, which forgets them.
 */
#include "widgets/digest_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

#include "format/byte_size.h"
#include "widgets/qt_text.h"

namespace pondmark {
namespace {

// Tested only when the timer ticks, every 200 ms, so the widget first appears at about 600 ms.
constexpr int kShownAfterMilliseconds = 500;
constexpr int kUpdateMilliseconds = 200;
// The bar counts in thousandths: a file's length in bytes passes what a bar's int holds.
constexpr int kBarSteps = 1000;

} // namespace

TDigestProgress::TDigestProgress(const QString& name, QStatusBar* statusBar, std::string decimalSeparator)
    : QWidget(statusBar), decimalSeparator_(std::move(decimalSeparator)) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("Bar");
    bar_->setTextVisible(false);
    bar_->setMaximumWidth(200);
    figures_ = new QLabel(this);
    figures_->setObjectName("Figures");
    stopButton_ = new QPushButton("Stop", this);
    stopButton_->setObjectName("Stop");
    stopButton_->setShortcut(Qt::Key_Escape);
    stopButton_->setToolTip("Stop this digest (Esc)");
    layout->addWidget(bar_);
    layout->addWidget(figures_);
    layout->addWidget(stopButton_);
    statusBar->addPermanentWidget(this);
    hide();
    timer_.setInterval(kUpdateMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &TDigestProgress::Update);
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        if (stop_ != nullptr)
            stop_->store(true);
        // One press is enough; Begin enables the button again for the next digest.
        stopButton_->setEnabled(false);
    });
}

void TDigestProgress::Begin(const TReadCounter& counter, std::int64_t length, TStopFlag& stop) {
    counter_ = &counter;
    stop_ = &stop;
    length_ = length;
    since_.start();
    stopButton_->setEnabled(true);
    timer_.start();
}

void TDigestProgress::End() {
    timer_.stop();
    counter_ = nullptr;
    stop_ = nullptr;
    hide();
}

void TDigestProgress::Update() {
    const qint64 elapsed = since_.elapsed();
    // Besides delaying the display, this keeps the division by elapsed below from meeting 0.
    if (counter_ == nullptr || elapsed < kShownAfterMilliseconds)
        return;
    const std::uint64_t bytes = counter_->Bytes();
    const auto sized = [this](std::uint64_t count) {
        return count == 0 ? QString("0 bytes") : ToQString(FormatByteSize(count, decimalSeparator_));
    };
    // Average since Begin, not the current pace: 3,000,000 bytes after 600 ms give 5,000,000 a
    // second.
    const QString speed = sized(bytes * 1000 / static_cast<std::uint64_t>(elapsed)) + "/s";
    if (length_ > 0) {
        const auto length = static_cast<std::uint64_t>(length_);
        bar_->setRange(0, kBarSteps);
        // More bytes than the length, as when the file grows while it is read, leave the bar full.
        // 3,000,000 of 12,000,000 bytes give step 250.
        bar_->setValue(static_cast<int>(std::min<std::uint64_t>(bytes, length) * kBarSteps / length));
        figures_->setText(sized(bytes) + " of " + sized(length) + ", " + speed);
    } else {
        // A range from 0 to 0 makes Qt show a busy bar without a position.
        bar_->setRange(0, 0);
        figures_->setText(sized(bytes) + ", " + speed);
    }
    show();
}

} // namespace pondmark
