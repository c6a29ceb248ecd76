// Keeps the Text on its object in the selected language: the "PreloadedUI"
// entry `key`, written again whenever the language changes. Without an entry
// the text the scene gave stays.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace VELKT::UI {

class LocalizedText : public frost::Component {
  public:
    std::string key;

    void reflect(frost::Fields& f) override { f("key", key); }
    void onEnable() override { Refresh(); }
    void update() override;
    // Writes the text now, whatever the language.
    void Refresh();

  private:
    std::string _appliedLocale;
};

}  // namespace VELKT::UI
