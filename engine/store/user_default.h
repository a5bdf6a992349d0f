#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

// Stored settings: integers by key, kept in one SQLite file ("settings.sqlite" in the writable
// folder). Values set are held in memory until flush(), which writes them in one transaction: a
// process killed at any moment keeps everything an earlier flush committed. A missing file starts
// empty; an unreadable one is moved aside (one log line) and the game goes on with empty settings.
// A file that cannot be opened (locked by another process) is tried again at each later flush.
class UserDefault {
public:
    static UserDefault* shared();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);
    // Commits every value set since the last flush. A failed write is logged and kept for the
    // next flush.
    void flush();

    // Uses another file from now on (tests); "" goes back to the default. Unflushed values of the
    // current file are dropped.
    void setFilePath(const std::string& path);
    std::string getFilePath();
    static const char* fileName() { return "settings.sqlite"; }

    // How a key set in this session meets the file's value when the file opens only at a later
    // try: the value kept. Without a rule (the default, or nullptr) the session's value is kept.
    using MergeRule = std::function<int(const std::string& key, int fileValue, int sessionValue)>;
    void setMergeRule(MergeRule rule);

private:
    UserDefault() = default;
    ~UserDefault();
    void ensureOpen();
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult openAndLoad(const std::string& path, int busyWaitMs);
    // Opens the file that could not be opened before; the values set meanwhile go over the file's.
    void retryOpen();
    void close();

    std::mutex mutex_;
    std::string customPath_;
    MergeRule mergeRule_;
    std::string openPath_;
    sqlite3* db_ = nullptr;
    bool loaded_ = false;
    bool retryOpen_ = false;
    std::map<std::string, int> values_;
    std::set<std::string> dirty_;
};

}  // namespace engine
