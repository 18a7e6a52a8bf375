#pragma once

#include "app/page_host.h"

namespace pondmark {

// While a handler that digests files runs (a File page digest, a FileS run), from its first step
// after its dialog to its last, the others refuse to start: their buttons are disabled, drops are
// refused. Closing the window stops the work and closes once the handler has ended.
class TLongHandlerScope {
public:
    explicit TLongHandlerScope(TPageHost& host) : host_(host) { host_.LongHandlerStarted(); }
    ~TLongHandlerScope() { host_.LongHandlerEnded(); }
    TLongHandlerScope(const TLongHandlerScope&) = delete;
    TLongHandlerScope& operator=(const TLongHandlerScope&) = delete;

private:
    TPageHost& host_;
};

} // namespace pondmark
