#pragma once

#include <functional>

#include "disk/disk_window_services.h"
#include "hash/file_digest.h"
#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "widgets/dialog_service.h"

namespace pondmark {

// What the main window needs from outside; tests give their own.
struct TMainFormServices {
    TDialogService* Dialogs;
    platform::LocaleSettings Locale = platform::SystemLocaleSettings();
    std::function<platform::LocalDateTime()> Now = platform::LocalNow;
    std::function<TFileDigest(const platform::TFileLocation&, HashAlgorithm, const TStopFlag*)> DigestFile = FileDigest;
    // Files digested at once by the folder runs: 0 for as suits each device.
    int FolderRunJobs = 0;
    TDiskWindowServices Disks = {};
};

} // namespace pondmark
