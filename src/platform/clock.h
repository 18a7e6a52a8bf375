#pragma once

namespace pondmark::platform {

// A moment as the user's clock shows it.
struct LocalDateTime {
    int Year = 0; // four digits
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

LocalDateTime LocalNow();

} // namespace pondmark::platform
