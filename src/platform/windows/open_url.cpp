#include "platform/open_url.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/windows/wide_text.h"

namespace pondmark::platform {

// ShellExecuteW starts whatever a text names, programs too, so only web addresses are handed to it.
void OpenUrl(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return;
    ShellExecuteW(nullptr, L"open", windows::WideFromUtf8(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace pondmark::platform
