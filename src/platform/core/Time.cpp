/*
 * Stops and advances game time. Each hold is an entry in a shared list, found again by its id, and
 * time runs only while that list is empty. Holds keep a weak pointer, so releasing one after its
 * Time is gone merely clears the hold.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <utility>

namespace platform {

TimeHold::TimeHold(TimeHold&& other) noexcept
    : _holds(std::move(other._holds)), _id(std::exchange(other._id, 0)) {}

TimeHold& TimeHold::operator=(TimeHold&& other) noexcept {
    if (this != &other) {
        // Drops the current hold first; otherwise its entry would stay listed and keep time
        // stopped.
        Release();
        _holds = std::move(other._holds);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void TimeHold::Release() {
    if (_id == 0) return;
    if (auto holds = _holds.lock())
        std::erase_if(holds->entries, [id = _id](const auto& e) { return e.id == id; });
    _id = 0;
    _holds.reset();
}

TimeHold Time::Hold(std::string_view holder) {
    const uint64_t id = _holds->nextId++;
    _holds->entries.push_back({id, std::string(holder)});
    return TimeHold(_holds, id);
}

std::vector<std::string> Time::Holders() const {
    std::vector<std::string> names;
    for (const auto& e : _holds->entries)
        names.push_back(e.holder);
    return names;
}

void Time::BeginFrame(float realDelta) {
    _unscaledDeltaTime = realDelta;
    // A 0.5 s frame at scale 1 advances game time by 1/3 s, but real time by the full 0.5 s.
    _deltaTime = std::min(realDelta, MaxDeltaTime) * TimeScale();
    _time += _deltaTime;
    _realtime += realDelta;
    ++_frameCount;
}

} // namespace platform
