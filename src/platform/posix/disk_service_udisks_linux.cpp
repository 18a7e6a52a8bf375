#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/posix/disk_service.h"

namespace pondmark::platform::posix {
namespace {

constexpr char kService[] = "org.freedesktop.UDisks2";
// Time for the desktop to ask for a password and the user to give it.
constexpr std::uint64_t kAnswerMicroseconds = 5ull * 60 * 1000 * 1000;

struct TBusRelease {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct TMessageRelease {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using TBus = std::unique_ptr<sd_bus, TBusRelease>;
using TMessage = std::unique_ptr<sd_bus_message, TMessageRelease>;

class TBusError {
public:
    TBusError() = default;
    TBusError(const TBusError&) = delete;
    TBusError& operator=(const TBusError&) = delete;
    ~TBusError() { sd_bus_error_free(&error_); }

    sd_bus_error* Get() { return &error_; }
    // The service's words, or the system's for a call that failed on our side.
    std::string Text(int result) const {
        if (error_.message != nullptr && *error_.message != '\0')
            return error_.message;
        return std::strerror(-result);
    }

private:
    sd_bus_error error_ = SD_BUS_ERROR_NULL;
};

// The service's object of the block device at `device`; none when there is no service to ask
// or it does not know the device.
std::optional<std::string> ObjectOfDevice(sd_bus* bus, const char* device) {
    TBusError error;
    sd_bus_message* answer = nullptr;
    if (sd_bus_call_method(bus, kService, "/org/freedesktop/UDisks2/Manager", "org.freedesktop.UDisks2.Manager",
                           "ResolveDevice", error.Get(), &answer, "a{sv}a{sv}", 1, "path", "s", device, 0) < 0)
        return std::nullopt;
    const TMessage held(answer);
    const char* object = nullptr;
    if (sd_bus_message_enter_container(answer, 'a', "o") <= 0 || sd_bus_message_read(answer, "o", &object) <= 0)
        return std::nullopt;
    return std::string(object);
}

TDiskServiceAnswer Refused(std::string why) {
    return {TDescriptor(), std::move(why)};
}

} // namespace

TDiskServiceAnswer OpenThroughDiskService(const char* device) {
    sd_bus* opened = nullptr;
    if (sd_bus_open_system(&opened) < 0)
        return {};
    const TBus bus(opened);
    const std::optional<std::string> object = ObjectOfDevice(bus.get(), device);
    if (!object)
        return {};

    sd_bus_message* made = nullptr;
    if (sd_bus_message_new_method_call(bus.get(), &made, kService, object->c_str(), "org.freedesktop.UDisks2.Block",
                                       "OpenForBackup") < 0)
        return {};
    const TMessage call(made);
    // Where the rules want the user's password, the desktop's agent may ask for it.
    if (sd_bus_message_set_allow_interactive_authorization(call.get(), 1) < 0 ||
        sd_bus_message_append(call.get(), "a{sv}", 0) < 0)
        return {};
    TBusError error;
    sd_bus_message* answer = nullptr;
    if (const int result = sd_bus_call(bus.get(), call.get(), kAnswerMicroseconds, error.Get(), &answer); result < 0)
        return Refused(error.Text(result));
    const TMessage held(answer);
    int given = -1;
    if (const int result = sd_bus_message_read(answer, "h", &given); result <= 0)
        return Refused(error.Text(result < 0 ? result : -EBADMSG));
    // The answer keeps its descriptor, and closes it when it goes.
    TDescriptor own(fcntl(given, F_DUPFD_CLOEXEC, 3));
    if (!own)
        return Refused(std::strerror(errno));
    return {std::move(own), {}};
}

} // namespace pondmark::platform::posix
