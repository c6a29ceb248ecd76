/*
 * Holds the static side of the client interface: one process-wide slot for the installed client
 * and one for the handler that opens the game's own screens. The host fills the slots and the rest
 * of the game reads them through installed() and showInGame(). The toString overloads turn status
 * values into fixed text.
 */
#include "engine/platform/GamesServiceClient.h"

namespace frost {
namespace {

// Returns a reference so that install() and installed() work on the same pointer, which is created
// empty on first use.
std::shared_ptr<GamesServiceClient>& installedClient() {
    static std::shared_ptr<GamesServiceClient> client;
    return client;
}

GamesServiceClient::ScreenHandler& screenHandler() {
    static GamesServiceClient::ScreenHandler handler;
    return handler;
}

}  // namespace

// Replaces the earlier handler; an empty one clears it, and showInGame() then returns false.
void GamesServiceClient::setScreenHandler(ScreenHandler handler) {
    screenHandler() = std::move(handler);
}

bool GamesServiceClient::showInGame(Screen screen, const std::string& leaderboardId) {
    // Calling an empty std::function would throw. True means that the handler ran, which it does
    // before this returns.
    if (!screenHandler()) return false;
    screenHandler()(screen, leaderboardId);
    return true;
}

void GamesServiceClient::install(std::shared_ptr<GamesServiceClient> client) {
    // The previous client is destroyed here unless somebody still holds a pointer from
    // installed().
    installedClient() = std::move(client);
}

std::shared_ptr<GamesServiceClient> GamesServiceClient::installed() {
    return installedClient();
}

std::string_view toString(GamesSignInStatus status) {
    switch (status) {
        case GamesSignInStatus::Success:
            return "Success";
        case GamesSignInStatus::AlreadyInProgress:
            return "AlreadyInProgress";
        case GamesSignInStatus::Canceled:
            return "Canceled";
        case GamesSignInStatus::NotAuthenticated:
            return "NotAuthenticated";
        case GamesSignInStatus::NetworkError:
            return "NetworkError";
        case GamesSignInStatus::InternalError:
            return "InternalError";
    }
    // Covers a number cast to the enum without matching any enumerator; running off the end would
    // be undefined behaviour. The views returned point to literals and stay valid.
    return "Unknown";
}

std::string_view toString(GamesRequestStatus status) {
    switch (status) {
        case GamesRequestStatus::Success:
            return "Success";
        case GamesRequestStatus::SuccessWithStale:
            return "SuccessWithStale";
        case GamesRequestStatus::NotAuthenticated:
            return "NotAuthenticated";
        case GamesRequestStatus::NetworkError:
            return "NetworkError";
        case GamesRequestStatus::Timeout:
            return "Timeout";
        case GamesRequestStatus::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

// The enum's type picks the overload, so equal names such as InternalError in the three enums do
// not clash.
std::string_view toString(PerformanceTunerResult result) {
    switch (result) {
        case PerformanceTunerResult::Ok:
            return "Ok";
        case PerformanceTunerResult::NotAvailable:
            return "NotAvailable";
        case PerformanceTunerResult::BadParameter:
            return "BadParameter";
        case PerformanceTunerResult::AlreadyStarted:
            return "AlreadyStarted";
        case PerformanceTunerResult::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

}  // namespace frost
