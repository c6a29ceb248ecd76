// Input events by the frame they arrived in: recorded while a run goes, kept
// as text, and played back into the input system at the same frames, so a
// seeded run with a fixed frame delta happens again exactly (tests, bug
// reports). One line per event:
//   FRAME TYPE KEY MOUSE PAD_BUTTON PAD_AXIS DOWN PRESENT ID X Y Z [ACTION]
// with the enumerations as numbers and the reals written to round-trip.
// Lines starting with '#' and blank lines are ignored.
#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

class InputTape {
  public:
    void add(uint64_t frame, const InputEvent& event) { events_[frame].push_back(event); }
    // The events of one frame, in the order they came; empty when none.
    const std::vector<InputEvent>& at(uint64_t frame) const;
    size_t size() const;
    bool empty() const { return events_.empty(); }

    std::string toText() const;
    // False with the line number and reason in `error` for a malformed line.
    static bool parse(std::string_view text, InputTape& tape, std::string& error);
    bool save(const std::filesystem::path& file, std::string& error) const;
    static bool load(const std::filesystem::path& file, InputTape& tape, std::string& error);

  private:
    std::map<uint64_t, std::vector<InputEvent>> events_;
};

}  // namespace frost
