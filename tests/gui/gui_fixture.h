#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>

#include "app/main_form.h"
#include "app/program_windows.h"
#include "gui/scripted_dialogs.h"

namespace pondmark::test {

// The program's windows with scripted dialogs, a fixed clock and known locale conventions.
struct TGuiFixture {
    TScriptedDialogs Dialogs;
    platform::LocalDateTime Clock{2026, 12, 20, 9, 5, 7};
    TPondmarkWindows Windows;

    explicit TGuiFixture(std::function<void(TMainFormServices&)> adjust = {}) {
        TMainFormServices services{&Dialogs};
        services.Locale = platform::LocaleSettings{".", '-', "%d-%m-%Y", '.', "%H.%M.%S"};
        services.Now = [this] { return Clock; };
        if (adjust)
            adjust(services);
        Windows = CreateWindows(std::move(services));
        Windows.MainForm->show();
    }

    TMainForm& Form() { return *Windows.MainForm; }

    // The named control of the main window; a test that asks for one that is missing fails.
    template <typename Control> Control* Find(const QString& name) {
        auto* control = Windows.MainForm->findChild<Control*>(name);
        if (control == nullptr)
            throw std::runtime_error("no control named " + name.toStdString());
        return control;
    }
};

// Files dropped on the main window, handed straight to it, as the system's drag and drop hands
// them over once a drag ends there.
inline void Drop(TMainForm& form, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(form).event(&drop);
}

// Runs `action` on the windows' thread and waits for it: how a digest, which a folder run calls
// on threads of its own, acts on the windows. The windows' thread takes it up when the run next
// lets the event loop run.
inline void OnWindowThread(QObject* window, const std::function<void()>& action) {
    QMetaObject::invokeMethod(window, action, Qt::BlockingQueuedConnection);
}

// A digest that waits until the test lets it end, so that the test acts while it runs; counts
// how many were asked for.
struct THeldDigest {
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    std::atomic<int> Digests{0};

    std::function<void(TMainFormServices&)> Service() {
        return [this](TMainFormServices& services) {
            services.DigestFile = [this](const platform::TFileLocation&, HashAlgorithm, const TStopFlag*) {
                ++Digests;
                Released.wait();
                return TFileDigest{"abc", 3, {}};
            };
        };
    }
};

} // namespace pondmark::test
