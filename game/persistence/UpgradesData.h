// The cookie balance and the eleven upgrade levels. Stored as the text of the
// "upgrades" file. Kinds are addressed by index, Santa 0 to Animals 10.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VELKT {

class UpgradesData {
  public:
    static constexpr int32_t KIND_COUNT = 11;

    int32_t Cookies = 0;

    UpgradesData() = default;
    // From the lines of the text form; never fails, unreadable parts are skipped.
    explicit UpgradesData(const std::vector<std::string>& data);
    virtual ~UpgradesData() = default;
    UpgradesData(const UpgradesData&) = default;
    UpgradesData& operator=(const UpgradesData&) = default;

    int32_t Santa() const { return _levels[0]; }
    int32_t Lantern() const { return _levels[1]; }
    int32_t Presents() const { return _levels[2]; }
    int32_t Pistol() const { return _levels[3]; }
    int32_t Shotgun() const { return _levels[4]; }
    int32_t MachineGun() const { return _levels[5]; }
    int32_t Sniper() const { return _levels[6]; }
    int32_t Flare() const { return _levels[7]; }
    int32_t Bubble() const { return _levels[8]; }
    int32_t Fire() const { return _levels[9]; }
    int32_t Animals() const { return _levels[10]; }

    // The level of kind `type`; 0 for an index outside 0..10.
    int32_t GetUpgrade(int32_t type) const;
    // One level up, without a ceiling; an index outside 0..10 changes nothing.
    void IncreaseUpgrade(int32_t type);
    // The sum of the eleven levels (cookies not included).
    int32_t TotalUpgrades() const;

    // Twelve "key;value" lines: cookies first, then the kinds in index order.
    virtual std::string ToString() const;

  private:
    std::array<int32_t, KIND_COUNT> _levels{};
};

}  // namespace VELKT
