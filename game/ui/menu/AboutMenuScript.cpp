/*
 * Fills the about panel from an AboutConfig and routes its link clicks to a URL opener. The first
 * onEnable runs Build, which loads the data, creates the opener from the data's own address list,
 * writes the credits and clones the template button per link. Clicks and the named Open methods
 * meet in OpenURL, so the opener's list applies to both. Later enables reuse what was built and
 * only show the panel and reset the scroll position.
 */
#include "game/ui/menu/AboutMenuScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"

namespace VELKT::UI::Menu {
namespace {

// The link buttons' captions; a network's own name is not translated.
constexpr std::array<const char*, static_cast<size_t>(AboutConfig::Store::Count)> STORE_LABELS = {
    "Steam",  "Google Play", "App Store", "Discord", "Facebook", "Instagram",
    "Reddit", "TikTok",      "X",         "YouTube", nullptr};

}  // namespace

void AboutMenuScript::reflect(frost::Fields& f) {
    f("storesPanel", storesPanel)("creditsScroll", creditsScroll)("creditsText", creditsText);
    f("linkButtonTemplate", linkButtonTemplate);
}

void AboutMenuScript::onEnable() {
    if (!_built) Build();
    ShowObject(storesPanel.get(), true);
    if (creditsScroll) creditsScroll->setNormalizedPosition({0.0f, 1.0f});
}

void AboutMenuScript::onDisable() {
    ShowObject(storesPanel.get(), false);
}

void AboutMenuScript::Build() {
    _built = true;
    _config = configSource ? configSource() : AboutConfig::FromFile(AboutConfig::DefaultFile());
    _opener = std::make_unique<frost::UrlOpener>(_config.AllowedUrls(), platformOpener);
    if (creditsText) {
        std::string intro =
            LocalizationHelper::GetLocalizedString("PreloadedUI", "ABOUT_CREDITS", "");
        // A blank line parts the intro from the credits; without an intro the text starts with the
        // first credits line.
        std::string text = intro.empty() ? "" : intro + "\n\n";
        for (const std::string& line : _config.credits) text += line + "\n";
        creditsText->setText(text);
    }
    if (!linkButtonTemplate) return;
    frost::Object& templateObject = linkButtonTemplate->object();
    auto add = [&](const std::string& label, const std::string& url) {
        frost::Object& clone = scene().instantiate(templateObject, templateObject.parent());
        // The count is read before the push below, so the first clone is "Link0".
        clone.setName("Link" + std::to_string(_buttons.size()));
        auto* button = clone.getComponent<frost::Button>();
        // The lambda keeps its own copy of url, so a later click does not depend on the caller's
        // string.
        button->clicked = [this, url](frost::Button&) { OpenURL(url); };
        if (auto* text = clone.getComponentInChildren<frost::Text>(true)) text->setText(label);
        clone.setActive(true);
        _buttons.push_back(button);
    };
    for (size_t i = 0; i < _config.stores.size(); ++i) {
        const std::string& url = _config.stores[i];
        if (url.empty()) continue;
        add(STORE_LABELS[i] ? std::string(STORE_LABELS[i])
                            : LocalizationHelper::GetLocalizedString("PreloadedUI", "ABOUT_WEBSITE",
                                                                     "Web site"),
            url);
    }
    for (const AboutConfig::Link& link : _config.links) add(link.label, link.url);
    ShowObject(&templateObject, false);
    // The built links take the focus before the panel's own controls.
    if (MenuScript* menu = MenuScript::Instance()) {
        size_t panel = static_cast<size_t>(MenuPanel::About);
        if (panel < menu->menus.size()) {
            auto& order = menu->menus[panel].focusOrder;
            // Build runs once, so the buttons enter the focus order once, in the order they were
            // built.
            order.insert(order.begin(), _buttons.begin(), _buttons.end());
        }
    }
}

void AboutMenuScript::OpenURL(const std::string& url) {
    // Before Build has run, _config is still empty, so this opener starts with an empty address
    // list; Build replaces it.
    if (!_opener)
        _opener = std::make_unique<frost::UrlOpener>(_config.AllowedUrls(), platformOpener);
    _opener->open(url);
}

// A store without an address yields an empty string, which AllowedUrls leaves out of the opener's
// list.
void AboutMenuScript::OpenStore(AboutConfig::Store store) {
    OpenURL(_config.StoreUrl(store));
}

}  // namespace VELKT::UI::Menu
