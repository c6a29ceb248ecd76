/*
 * Keeps one process-wide table from names to handlers and runs a control's list of calls through
 * it. Names are looked up at the moment of the call, so handlers may be registered after the scene
 * data that mentions them.
 */
#include "engine/ui/UiCallbacks.h"

#include "engine/core/Log.h"

#include <map>
#include <set>

namespace frost {
namespace {
// Built on first use, so registering during static initialisation works whatever the order.
std::map<std::string, UiCallbacks::Handler, std::less<>>& handlers() {
    static std::map<std::string, UiCallbacks::Handler, std::less<>> h;
    return h;
}
}  // namespace

void UiCallbacks::add(const std::string& name, Handler handler) {
    // Replaces a handler already held under this name.
    handlers()[name] = std::move(handler);
}
void UiCallbacks::remove(const std::string& name) {
    handlers().erase(name);
}
bool UiCallbacks::has(const std::string& name) {
    return handlers().count(name) != 0;
}
void UiCallbacks::clear() {
    handlers().clear();
}

void UiCallbacks::invoke(const std::vector<UiCall>& calls, Component& sender, float value) {
    // Never emptied, so a name is reported once per process even if it is bound and removed again
    // later.
    static std::set<std::string> reported;
    for (const UiCall& call : calls) {
        auto it = handlers().find(call.handler);
        if (it == handlers().end()) {
            if (reported.insert(call.handler).second)
                log::warning("UI callback \"" + call.handler + "\" is not bound");
            continue;
        }
        // A copy: the handler may rebind its own name.
        Handler h = it->second;
        h({sender, call.target.get(), call.argument, value});
    }
}

}  // namespace frost
