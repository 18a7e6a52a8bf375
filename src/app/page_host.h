#pragma once

#include <string>
#include <string_view>

#include "hash/hash_algorithm.h"
#include "platform/clock.h"
#include "platform/locale_settings.h"
#include "widgets/dialog_service.h"

namespace pondmark {

class TLiveDigest;
class TMainPage;

// The file dialogs of the window that more than one page opens: each starts where it was left,
// with the name chosen last, whichever page chose it.
struct TSharedDialogs {
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog3;
    TFileDialog SaveDialog4;
    TFileDialog SaveDialog6;
};

// What a page needs of the main window that holds it. A page reaches the window only through
// this, so that a change to the window rebuilds no page and a change to a page no other page.
class TPageHost {
public:
    virtual TDialogService& Dialogs() = 0;
    virtual TSharedDialogs& SharedDialogs() = 0;
    virtual platform::LocalDateTime Now() const = 0;
    virtual const platform::LocaleSettings& Locale() const = 0;
    // The window's digests of files, all stopped by one flag, which closing the window sets.
    virtual TLiveDigest& Digests() = 0;
    // The algorithm of the page shown, read afresh at every call.
    virtual HashAlgorithm TabAlgorithm() const = 0;
    // The digest of a text's bytes with TabAlgorithm, upper-case hexadecimal; "" for "".
    virtual std::string CalcTheHashString(std::string_view text) const = 0;
    // Brings `page` to the front.
    virtual void ShowPage(const TMainPage& page) = 0;

    // Whether a handler that digests files runs (long_handler_scope.h).
    virtual bool LongHandlerRunning() const = 0;
    // The window closes once the handler under way has ended: the user asks for nothing more.
    virtual bool ClosingAfterHandler() const = 0;
    // Only TLongHandlerScope calls these.
    virtual void LongHandlerStarted() = 0;
    virtual void LongHandlerEnded() = 0;

protected:
    ~TPageHost() = default;
};

} // namespace pondmark
