// The credits and links page. Its data comes from content/config/about.json;
// a link button is built for every configured store, network and licence page,
// and the URL opener opens only those addresses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/UrlOpener.h"
#include "game/ui/menu/AboutConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace frost {
class Button;
class ScrollRect;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class AboutMenuScript : public frost::Component {
  public:
    frost::Ref<frost::Object> storesPanel;
    frost::Ref<frost::ScrollRect> creditsScroll;
    frost::Ref<frost::Text> creditsText;
    // Cloned once per configured link, inside its parent.
    frost::Ref<frost::Button> linkButtonTemplate;

    // Where the panel's data comes from and how addresses are opened; tests set
    // them. Unset: the shipped file and the platform (SDL_OpenURL).
    static inline std::function<AboutConfig()> configSource;
    static inline frost::UrlOpener::Opener platformOpener;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    // Opens a configured address; any other is refused and logged. A platform
    // that cannot open it changes nothing either.
    void OpenURL(const std::string& url);
    void OpenSteam() { OpenStore(AboutConfig::Store::Steam); }
    void OpenGooglePlay() { OpenStore(AboutConfig::Store::GooglePlay); }
    void OpenAppStore() { OpenStore(AboutConfig::Store::AppStore); }
    void OpenDiscord() { OpenStore(AboutConfig::Store::Discord); }
    void OpenFacebook() { OpenStore(AboutConfig::Store::Facebook); }
    void OpenInstagram() { OpenStore(AboutConfig::Store::Instagram); }
    void OpenReddit() { OpenStore(AboutConfig::Store::Reddit); }
    void OpenTikTok() { OpenStore(AboutConfig::Store::TikTok); }
    void OpenTwitter() { OpenStore(AboutConfig::Store::Twitter); }
    void OpenYouTube() { OpenStore(AboutConfig::Store::YouTube); }
    void OpenWebSite() { OpenStore(AboutConfig::Store::WebSite); }

    const AboutConfig& Config() const { return _config; }
    // The link buttons built, in order.
    const std::vector<frost::Button*>& LinkButtons() const { return _buttons; }

  private:
    void Build();
    void OpenStore(AboutConfig::Store store);

    bool _built = false;
    AboutConfig _config;
    std::unique_ptr<frost::UrlOpener> _opener;
    std::vector<frost::Button*> _buttons;
};

}  // namespace VELKT::UI::Menu
