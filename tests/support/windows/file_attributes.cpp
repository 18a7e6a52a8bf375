/*
 * Marks a file by adding a bit to the attributes it has, and denies listing by merging a deny
 * entry for everyone into the folder's current ACL.
 */
#include "support/file_attributes.h"

#include <windows.h>

#include <aclapi.h>

#include <stdexcept>

#include "platform/path_text.h"

namespace pondmark::test {
namespace {

bool AddAttribute(const std::filesystem::path& file, DWORD attribute) {
    // Read first, because setting attributes replaces the whole set; the other bits must be passed
    // back.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(file.c_str(), attributes | attribute);
}

} // namespace

bool MarkHidden(const std::filesystem::path& file) {
    return AddAttribute(file, FILE_ATTRIBUTE_HIDDEN);
}

bool MarkSystem(const std::filesystem::path& file) {
    return AddAttribute(file, FILE_ATTRIBUTE_SYSTEM);
}

void DenyListing(const std::filesystem::path& folder) {
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof everyone;
    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL denying = nullptr;
    EXPLICIT_ACCESSW deny{};
    deny.grfAccessPermissions = FILE_LIST_DIRECTORY;
    deny.grfAccessMode = DENY_ACCESS;
    // The entry stays on this folder alone; what lies below it does not inherit the denial.
    deny.grfInheritance = NO_INHERITANCE;
    // Each step needs the one before it, and the chain stops at the first failure. The comma is
    // there because building the trustee returns no result to test.
    const bool denied =
        CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size) &&
        GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &current,
                              nullptr, &descriptor) == ERROR_SUCCESS &&
        (BuildTrusteeWithSidW(&deny.Trustee, everyone),
         SetEntriesInAclW(1, &deny, current, &denying) == ERROR_SUCCESS) &&
        SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, denying, nullptr) == ERROR_SUCCESS;
    // Freeing null is harmless, so this holds whichever step failed. The current ACL lies inside
    // the descriptor and is not freed by itself.
    LocalFree(denying);
    LocalFree(descriptor);
    if (!denied)
        throw std::runtime_error("cannot deny listing " + platform::TextOfPath(folder));
}

} // namespace pondmark::test
