/*
 * Keeps one SQLite connection for the life of the object and runs each operation as statements on
 * it. Construction opens the file, checks it and its layout, and falls back to a database in
 * memory when the file cannot be used; after that the player is loaded or created. The corrupt_
 * flag, set by the open and check steps, decides between replacing the file and leaving it alone.
 * Later failures are logged and returned as false or no value, where the method returns anything.
 */
#include "engine/platform/local/LocalGamesStore.h"

#include "engine/core/Log.h"
#include "engine/platform/local/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <system_error>

namespace frost {
namespace {

// A file storing another value fails prepare without being marked corrupt. Changing this without
// adding a migration therefore makes runs on existing files work in memory.
constexpr const char* kSchemaVersion = "1";

// Runs on every start, so each statement must tolerate existing tables; editing a column here does
// not alter a table already made. The key on scores allows one row per user and board, which the
// upsert in reportScore relies on.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id TEXT PRIMARY KEY, name TEXT NOT NULL,
  is_friend INTEGER NOT NULL, is_rival INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS achievements(
  id TEXT PRIMARY KEY, percent REAL NOT NULL, completed INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL, user_id TEXT NOT NULL, value INTEGER NOT NULL,
  submitted INTEGER NOT NULL, PRIMARY KEY(board, user_id));
)sql";

// Sixteen zero-padded hex digits plus the terminator fill the 17 characters; 255 would give
// local-player-00000000000000ff.
std::string newPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<uint64_t> digits;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digits(device)));
    return std::string("local-player-") + hex;
}

}  // namespace

LocalGamesStore::LocalGamesStore(const std::filesystem::path& folder, std::string playerName) {
    std::string error;
    if (!folder.empty()) {
        std::error_code ec;
        // The error code is not checked here, because a folder that could not be made shows up as
        // a failed open just below.
        std::filesystem::create_directories(folder, ec);
        file_ = folder / kFileName;
        if (!open(file_.string(), error) || !prepare(error)) {
            // Only a file that is not a database or is damaged inside is set aside; a
            // lock (another game window) or a newer layout must never cost the data.
            if (corrupt_) {
                setAsideAndReopen(error);
            } else {
                log::warning("Local games service: " + file_.filename().string() +
                             " cannot be used now (" + error +
                             "); it is left as it is and this run keeps its data in memory");
                close();
            }
        }
    }
    // Reached without a connection when the folder is empty, the file is unusable or replacing it
    // failed. Clearing file_ tells callers that nothing is kept on disk.
    if (!db_) {
        file_.clear();
        if (!open(":memory:", error) || !prepare(error)) {
            warn("opening a database in memory", error);
            close();
            return;
        }
    }
    loadOrCreatePlayer(std::move(playerName));
}

LocalGamesStore::~LocalGamesStore() {
    close();
}

void LocalGamesStore::warn(const std::string& what, const std::string& error) const {
    log::warning("Local games service: " + what + " failed: " + error);
}

// Closing a null handle does nothing, so this may be called repeatedly. sqlite3_close refuses
// while a statement is unfinished, so no SqliteStatement may be alive at this point.
void LocalGamesStore::close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

bool LocalGamesStore::open(const std::string& path, std::string& error) {
    close();
    corrupt_ = false;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails. The message has to be copied out
    // of it before it is closed.
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        noteFailure(db ? sqlite3_errcode(db) : rc);
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    // Another game window may hold a write for a moment: wait rather than fail.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

void LocalGamesStore::noteFailure(int code) {
    // The low byte holds the primary result code. The extended code 267 becomes 11,
    // SQLITE_CORRUPT, so the finer variants are recognised too.
    code &= 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) corrupt_ = true;
}

bool LocalGamesStore::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    noteFailure(sqlite3_errcode(db_));
    // The message belongs to SQLite, so it is copied into error before being freed.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

// Reading anything proves the file is a database; the quick check finds damage inside.
bool LocalGamesStore::prepare(std::string& error) {
    SqliteStatement check(db_, "PRAGMA quick_check");
    if (!check.step()) {
        // A lock also ends up here, but noteFailure ignores its code, so the file is not taken for
        // a damaged one.
        if (!check.ok()) noteFailure(sqlite3_errcode(db_));
        error = check.ok() ? "empty integrity report" : check.error();
        return false;
    }
    // A sound database yields the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the log.
    if (check.text(0) != "ok") {
        corrupt_ = true;
        error = "damaged: " + check.text(0);
        return false;
    }
    if (!exec(kSchema, error)) return false;
    std::optional<std::string> version = meta("schema");
    // No version means the tables were only just created, so the current one is stamped.
    if (!version) return setMeta("schema", kSchemaVersion);
    if (*version != kSchemaVersion) {
        error = "unknown layout version " + *version;
        return false;
    }
    return true;
}

void LocalGamesStore::setAsideAndReopen(const std::string& why) {
    // The connection has to go first: Windows will not rename a file SQLite holds open. It also
    // leaves db_ null, which sends the constructor to memory if a later step fails.
    close();
    // Every set-aside file keeps a name of its own: NAME.corrupt, NAME.corrupt-2, ...
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += n == 1 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
        // Takes the first free name: with .corrupt and .corrupt-2 present, the file becomes
        // .corrupt-3. symlink_status does not follow links, so a dangling link counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    log::warning("Local games service: " + file_.filename().string() + " is unreadable (" + why +
                 "); it is kept as " + aside.filename().string() + " and a fresh one is started");
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        warn("setting " + file_.filename().string() + " aside", ec.message());
        return;  // kept where it is; this run works in memory
    }
    // A journal left next to the old file would otherwise be played into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file_;
        companion += suffix;
        std::filesystem::remove(companion, ec);
    }
    std::string error;
    // Tried once only; a second failure closes the connection instead of setting another file
    // aside.
    if (!open(file_.string(), error) || !prepare(error)) {
        warn("starting a fresh " + file_.filename().string(), error);
        close();
    }
}

std::optional<std::string> LocalGamesStore::meta(const std::string& key) {
    SqliteStatement query(db_, "SELECT value FROM meta WHERE key = ?1");
    query.bind(1, key);
    if (query.step()) return query.text(0);
    return std::nullopt;
}

bool LocalGamesStore::setMeta(const std::string& key, const std::string& value) {
    SqliteStatement upsert(db_,
                           "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    upsert.bind(1, key).bind(2, value);
    if (upsert.run()) return true;
    warn("saving " + key, upsert.error());
    return false;
}

void LocalGamesStore::loadOrCreatePlayer(std::string defaultName) {
    std::optional<std::string> id = meta("playerId");
    std::optional<std::string> name = meta("playerName");
    player_.id = id ? *id : newPlayerId();
    if (defaultName.empty()) defaultName = kDefaultPlayerName;
    player_.name = name ? *name : std::move(defaultName);
    if (!id) setMeta("playerId", player_.id);
    if (!name) setMeta("playerName", player_.name);
    // ranked joins scores with users, so without this row the player's scores would not appear on
    // a board. is_friend is 1 so that the player is also on the friends boards.
    SqliteStatement user(db_,
                         "INSERT INTO users(id, name, is_friend, is_rival) VALUES(?1, ?2, 1, 0) "
                         "ON CONFLICT(id) DO UPDATE SET name = excluded.name");
    user.bind(1, player_.id).bind(2, player_.name);
    if (!user.run()) warn("saving the player", user.error());
}

bool LocalGamesStore::signedOut() {
    if (!db_) return false;
    // A new database has no such entry and counts as not signed out, so a first PromptOnce sign-in
    // goes through.
    return meta("signedOut").value_or("0") == "1";
}

void LocalGamesStore::setSignedOut(bool signedOut) {
    if (db_) setMeta("signedOut", signedOut ? "1" : "0");
}

void LocalGamesStore::putRivals(const std::vector<LocalRival>& rivals) {
    if (!db_) return;
    std::string error;
    // One transaction covers the removal and all inserts, so a failure halfway leaves the previous
    // rivals in place.
    if (!exec("BEGIN", error)) return warn("saving the rivals", error);
    // Scores go first, since the subquery finds their owners through the users rows that the
    // second statement deletes.
    bool ok = exec(
        "DELETE FROM scores WHERE user_id IN (SELECT id FROM users WHERE is_rival = 1);"
        "DELETE FROM users WHERE is_rival = 1;",
        error);
    for (const LocalRival& rival : rivals) {
        if (!ok) break;
        // A rival with the player's id would overwrite the player's own scores below.
        if (rival.id == player_.id) continue;
        // If an id is listed twice, the first name and friend flag stay, while later scores
        // replace earlier ones on the same board.
        SqliteStatement user(db_,
                             "INSERT OR IGNORE INTO users(id, name, is_friend, is_rival) "
                             "VALUES(?1, ?2, ?3, 1)");
        user.bind(1, rival.id).bind(2, rival.name).bind(3, int64_t{rival.isFriend ? 1 : 0});
        ok = user.run();
        if (!ok) error = user.error();
        for (const auto& [board, value] : rival.scores) {
            if (!ok) break;
            // Rivals were there first: among equal values they rank above the player.
            SqliteStatement score(db_,
                                  "INSERT OR REPLACE INTO scores(board, user_id, value, submitted) "
                                  "VALUES(?1, ?2, ?3, 0)");
            score.bind(1, board).bind(2, rival.id).bind(3, value);
            ok = score.run();
            if (!ok) error = score.error();
        }
    }
    std::string ignored;
    if (ok && exec("COMMIT", error)) return;
    // A failed COMMIT can leave the transaction open, so it is rolled back as well. The separate
    // string keeps the first error for the log.
    exec("ROLLBACK", ignored);
    warn("saving the rivals", error);
}

std::optional<std::string> LocalGamesStore::userName(const std::string& userId) {
    SqliteStatement query(db_, "SELECT name FROM users WHERE id = ?1");
    query.bind(1, userId);
    if (query.step()) return query.text(0);
    // An unknown id is an ordinary answer and is not logged; only a failed read is.
    if (!query.ok()) warn("reading a profile", query.error());
    return std::nullopt;
}

std::optional<std::vector<AchievementState>> LocalGamesStore::achievements() {
    SqliteStatement query(db_, "SELECT id, percent, completed FROM achievements ORDER BY id");
    std::vector<AchievementState> states;
    while (query.step())
        states.push_back({query.text(0), query.integer(2) != 0, static_cast<float>(query.real(1))});
    // step returns false both at the end and on failure, so without this check a partial list
    // would pass as complete.
    if (!query.ok()) {
        warn("reading the achievements", query.error());
        return std::nullopt;
    }
    return states;
}

bool LocalGamesStore::reportProgress(const std::string& achievementId, double percent) {
    // clamp would let NaN through, and SQLite stores NaN as NULL, which the column forbids.
    // Infinity is refused too, not treated as 100.
    if (!std::isfinite(percent)) return false;
    percent = std::clamp(percent, 0.0, 100.0);
    // Both columns only ever rise: reporting 40 after 60 keeps 60, and a completed achievement
    // stays completed.
    SqliteStatement upsert(db_,
                           "INSERT INTO achievements(id, percent, completed) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(id) DO UPDATE SET "
                           "percent = MAX(percent, excluded.percent), "
                           "completed = MAX(completed, excluded.completed)");
    upsert.bind(1, achievementId).bind(2, percent).bind(3, int64_t{percent >= 100.0 ? 1 : 0});
    if (upsert.run()) return true;
    warn("saving an achievement", upsert.error());
    return false;
}

bool LocalGamesStore::reportScore(const std::string& leaderboardId, const std::string& userId,
                                  int64_t value) {
    // submitted is a counter across all boards, not a time: if the highest so far is 7, a new best
    // gets 8. The strict comparison leaves an equal score with its old number, so repeating it
    // does not cost the player their place among ties.
    SqliteStatement upsert(
        db_,
        "INSERT INTO scores(board, user_id, value, submitted) "
        "VALUES(?1, ?2, ?3, (SELECT COALESCE(MAX(submitted), 0) + 1 FROM scores)) "
        "ON CONFLICT(board, user_id) DO UPDATE SET "
        "value = excluded.value, submitted = excluded.submitted "
        "WHERE excluded.value > scores.value");
    upsert.bind(1, leaderboardId).bind(2, userId).bind(3, value);
    // A value that is not a new best changes nothing but is still a success.
    if (upsert.run()) return true;
    warn("saving a score", upsert.error());
    return false;
}

std::optional<std::vector<LocalGamesStore::RankedEntry>> LocalGamesStore::ranked(
    const std::string& leaderboardId, bool friendsOnly) {
    // Equal values come out next to each other, which the shared ranks in LocalGamesService depend
    // on. Rivals all have submitted 0, so user_id settles their ties and keeps the order the same
    // on every read.
    SqliteStatement query(db_,
                          "SELECT s.user_id, s.value FROM scores AS s "
                          "JOIN users AS u ON u.id = s.user_id "
                          "WHERE s.board = ?1 AND (?2 = 0 OR u.is_friend = 1) "
                          "ORDER BY s.value DESC, s.submitted ASC, s.user_id ASC");
    query.bind(1, leaderboardId).bind(2, int64_t{friendsOnly ? 1 : 0});
    std::vector<RankedEntry> entries;
    while (query.step()) entries.push_back({query.text(0), query.integer(1)});
    if (!query.ok()) {
        warn("reading a leaderboard", query.error());
        return std::nullopt;
    }
    return entries;
}

}  // namespace frost
