/*
 * Holds integer settings in a map loaded from an SQLite table and writes changed keys back in one
 * transaction. The first get, set or flush opens the file through ensureOpen(); sets change only
 * the map and mark the key dirty until flush() commits it. A damaged file is renamed and replaced
 * by a new one, while a file that merely cannot be opened leaves the session in memory and flush()
 * tries it again. One mutex, taken by the public methods, guards all of this state; the private
 * ones expect it held.
 */
#include "engine/store/user_default.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/store/store_sync.h"

namespace engine {
namespace {

// How long a statement waits for another process's lock. A later try to open the file does not
// wait: it runs in a flush on the rendering thread, and the flush after it tries again.
constexpr int kBusyWaitMs = 2000;
constexpr int kRetryWaitMs = 0;

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A file that exists but cannot be opened for reading counts as absent.
bool fileExists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// A free name beside `path` for an unreadable settings file.
std::string asideName(const std::string& path) {
    // A second file set aside within the same second gets "-1" after the time, the next one "-2".
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    for (int n = 1; fileExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

UserDefault* UserDefault::shared() {
    static UserDefault* instance = new UserDefault;  // lives to the end: flushed data is on disk
    return instance;
}

UserDefault::~UserDefault() {
    close();
}

// Goes back to the state before the first access, so the next get, set or flush opens a file anew.
// The custom path and the merge rule stay.
void UserDefault::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    loaded_ = false;
    retryOpen_ = false;
    values_.clear();
    dirty_.clear();
    openPath_.clear();
}

void UserDefault::setFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    close();
    customPath_ = path;
}

void UserDefault::setMergeRule(MergeRule rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    mergeRule_ = std::move(rule);
}

std::string UserDefault::getFilePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    return customPath_.empty() ? Platform::writablePath() + fileName() : customPath_;
}

// Expects db_ to be null and values_ empty. On Ok the connection stays open and values_ holds the
// table; on any other result both are empty again, even after a partial read.
UserDefault::OpenResult UserDefault::openAndLoad(const std::string& path, int busyWaitMs) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close(db_);
        db_ = nullptr;
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, busyWaitMs);
    // Damage shows as "not a database", "malformed" or a quick_check answer other than "ok"; any
    // other failure (a lock held by another process, a read error) leaves the file alone.
    OpenResult result = OpenResult::Ok;
    auto failed = [&](int rc) {
        // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB)
        // gives 11, SQLITE_CORRUPT.
        int primary = rc & 0xff;
        result =
            primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
    };
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // A sound file answers with the single row "ok", so the first row decides.
    if (rc == SQLITE_ROW) {
        const unsigned char* answer = sqlite3_column_text(check, 0);
        if (!answer || std::string(reinterpret_cast<const char*>(answer)) != "ok")
            result = OpenResult::Damaged;
    } else {
        failed(rc);
    }
    // Statements are finalized before the connection closes, since sqlite3_close refuses while one
    // is left; a null statement is accepted.
    sqlite3_finalize(check);
    if (result == OpenResult::Ok) {
        rc = sqlite3_exec(
            db_,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) failed(rc);
    }
    sqlite3_stmt* read = nullptr;
    if (result == OpenResult::Ok) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &read, nullptr);
        if (rc != SQLITE_OK) {
            // The file is a database, but its settings table is not ours.
            result = OpenResult::Damaged;
        } else {
            while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(read, 0);
                if (key) values_[reinterpret_cast<const char*>(key)] = sqlite3_column_int(read, 1);
            }
            if (rc != SQLITE_DONE) failed(rc);
        }
    }
    sqlite3_finalize(read);
    if (result != OpenResult::Ok) {
        values_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return result;
}

void UserDefault::ensureOpen() {
    if (loaded_) return;
    // Set before the attempt, so a failed open is not repeated, with its wait, at every get or
    // set; only flush() tries again.
    loaded_ = true;
    openPath_ = customPath_.empty() ? Platform::writablePath() + fileName() : customPath_;
    OpenResult result = openAndLoad(openPath_, kBusyWaitMs);
    if (result == OpenResult::Ok) return;

    if (result == OpenResult::Damaged && fileExists(openPath_)) {
        std::string aside = asideName(openPath_);
        if (std::rename(openPath_.c_str(), aside.c_str()) != 0) {
            log("UserDefault: unreadable settings file \"%s\" could not be moved aside; settings are not "
                "stored",
                openPath_.c_str());
            // retryOpen_ stays false here, so later flushes neither try the file again nor write
            // anything.
            return;
        }
        // A journal left under the old name could be taken by SQLite for that of the new file and
        // rolled back into it. Often there is none, so the result is ignored.
        std::rename((openPath_ + "-journal").c_str(), (aside + "-journal").c_str());
        if (openAndLoad(openPath_, kBusyWaitMs) == OpenResult::Ok) {
            log("UserDefault: unreadable settings file \"%s\" moved to \"%s\"; starting with empty settings",
                openPath_.c_str(), aside.c_str());
            return;
        }
    }
    log("UserDefault: cannot open settings file \"%s\"; settings are kept in memory until it can be opened",
        openPath_.c_str());
    retryOpen_ = true;
}

void UserDefault::retryOpen() {
    std::map<std::string, int> session;
    // The session's values step aside because openAndLoad() fills values_ and clears it on
    // failure.
    session.swap(values_);
    if (openAndLoad(openPath_, kRetryWaitMs) != OpenResult::Ok) {
        values_.swap(session);
        return;
    }
    for (const std::string& key : dirty_) {
        auto inFile = values_.find(key);
        // With 7 in the file and 9 set in the session, the rule gets (key, 7, 9); without a rule 9
        // is kept. The mutex is held here, so a rule must not call back into UserDefault.
        values_[key] = inFile != values_.end() && mergeRule_ ? mergeRule_(key, inFile->second, session[key])
                                                             : session[key];
    }
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    retryOpen_ = false;
    log("UserDefault: settings file \"%s\" opened at a later try; settings are stored again",
        openPath_.c_str());
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!key) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpen();
    values_[key] = value;
    dirty_.insert(key);
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureOpen();
    // Tried only when there is something to write; a flush without changes leaves the file alone.
    if (!db_ && retryOpen_ && !dirty_.empty()) retryOpen();
    if (!db_ || dirty_.empty()) return;
    // Takes the write lock at the start, so waiting for another process happens here and not
    // between rows.
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    sqlite3_stmt* write = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                  &write, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        sqlite3_bind_text(write, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(write, 2, values_[*it]);
        ok = sqlite3_step(write) == SQLITE_DONE;
        // A statement has to be reset before new values can be bound for the next key.
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    ok = ok && exec(db_, "COMMIT");
    if (ok) {
        // Keys stay dirty until COMMIT has succeeded, so after a failure the next flush writes
        // them all again.
        dirty_.clear();
        settingsCommitted();
        return;
    }
    // The message is read before ROLLBACK, which would replace it with its own outcome.
    log("UserDefault: cannot write settings file \"%s\": %s", openPath_.c_str(), sqlite3_errmsg(db_));
    exec(db_, "ROLLBACK");
}

}  // namespace engine
