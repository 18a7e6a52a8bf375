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
// How long the bus is waited on between two calls of the wait's handler.
constexpr std::uint64_t kWaitTurnMicroseconds = 50 * 1000;

struct TBusRelease {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct TMessageRelease {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
struct TSlotRelease {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using TBus = std::unique_ptr<sd_bus, TBusRelease>;
using TMessage = std::unique_ptr<sd_bus_message, TMessageRelease>;
using TSlot = std::unique_ptr<sd_bus_slot, TSlotRelease>;

TDiskServiceAnswer Refused(std::string why) {
    return {TDescriptor(), std::move(why)};
}

TDiskServiceAnswer RefusedFor(int negativeErrno) {
    return Refused(std::strerror(-negativeErrno));
}

// The service's object of the block device at `device`; none when there is no service to ask
// or it does not know the device.
std::optional<std::string> ObjectOfDevice(sd_bus* bus, const char* device) {
    sd_bus_message* answer = nullptr;
    if (sd_bus_call_method(bus, kService, "/org/freedesktop/UDisks2/Manager", "org.freedesktop.UDisks2.Manager",
                           "ResolveDevice", nullptr, &answer, "a{sv}a{sv}", 1, "path", "s", device, 0) < 0)
        return std::nullopt;
    const TMessage held(answer);
    const char* object = nullptr;
    if (sd_bus_message_enter_container(answer, 'a', "o") <= 0 || sd_bus_message_read(answer, "o", &object) <= 0)
        return std::nullopt;
    return std::string(object);
}

TDiskServiceAnswer AnswerOf(sd_bus_message* answer) {
    if (const sd_bus_error* error = sd_bus_message_get_error(answer); error != nullptr)
        return Refused(error->message != nullptr && *error->message != '\0' ? error->message : error->name);
    int given = -1;
    if (const int result = sd_bus_message_read(answer, "h", &given); result <= 0)
        return RefusedFor(result < 0 ? result : -EBADMSG);
    // The answer keeps its descriptor, and closes it when it goes.
    TDescriptor own(fcntl(given, F_DUPFD_CLOEXEC, 3));
    if (!own)
        return RefusedFor(-errno);
    return {std::move(own), {}};
}

// The answer to a call, once it has come.
struct TAwaitedAnswer {
    bool Came = false;
    TDiskServiceAnswer Answer;
};

int TakeAnswer(sd_bus_message* answer, void* awaited, sd_bus_error*) {
    auto& into = *static_cast<TAwaitedAnswer*>(awaited);
    into.Answer = AnswerOf(answer);
    into.Came = true;
    return 1;
}

} // namespace

TDiskServiceAnswer OpenThroughDiskService(const char* device, const TWhileOpening& whileWaiting) {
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
    // Awaited a turn at a time, so that the caller's window goes on meanwhile, or gives up.
    TAwaitedAnswer awaited;
    sd_bus_slot* madeSlot = nullptr;
    if (const int result =
            sd_bus_call_async(bus.get(), &madeSlot, call.get(), TakeAnswer, &awaited, kAnswerMicroseconds);
        result < 0)
        return RefusedFor(result);
    // Let go first: an answer that comes after the wait was given up finds no one to take it.
    const TSlot slot(madeSlot);
    while (!awaited.Came) {
        const int processed = sd_bus_process(bus.get(), nullptr);
        if (processed < 0)
            return RefusedFor(processed);
        if (processed > 0)
            continue;
        if (!whileWaiting())
            return {};
        if (const int waited = sd_bus_wait(bus.get(), kWaitTurnMicroseconds); waited < 0 && waited != -EINTR)
            return RefusedFor(waited);
    }
    return std::move(awaited.Answer);
}

} // namespace pondmark::platform::posix
