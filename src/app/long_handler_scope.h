#pragma once

#include "app/main_form.h"

namespace pondmark {

// While a handler that digests files runs (a File page digest, a FileS run), from its first step
// after its dialog to its last, the others refuse to start: their buttons are disabled, drops are
// refused. Closing the window stops the work and closes once the handler has ended.
class TMainForm::TLongHandlerScope {
public:
    explicit TLongHandlerScope(TMainForm& form);
    ~TLongHandlerScope();
    TLongHandlerScope(const TLongHandlerScope&) = delete;
    TLongHandlerScope& operator=(const TLongHandlerScope&) = delete;

private:
    void EnableStarters(bool enabled);
    TMainForm& form_;
};

} // namespace pondmark
