/*
 * Keeps one SQLite handle and a matching flag: open sets both on success, close resets both, and
 * exec opens on demand, so a failed or closed connection is tried again at the next statement.
 */
#include "xxx/frame/util/sqlite.h"

#include <sqlite3.h>

#include "engine/base/log.h"

Sqlite::Sqlite(const std::string& path) : opened(false), path(path), db(nullptr) {
    open();
}

Sqlite::~Sqlite() {
    if (opened) close();
}

bool Sqlite::open() {
    if (opened) return true;
    int code = sqlite3_open(path.c_str(), &db);
    if (code != SQLITE_OK) {
        engine::log("db open fail : %d", code);
        // sqlite3_open hands out a handle even on failure; it must still be closed.
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    opened = true;
    return true;
}

void Sqlite::close() {
    if (db) sqlite3_close(db);
    db = nullptr;
    opened = false;
}

bool Sqlite::exec(const std::string& sql, RowCallback callback, void* userData) {
    if (!opened && !open()) return false;
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), callback, userData, &error);
    if (code != SQLITE_OK) {
        // The error text can stay null, for example when memory runs out, so the connection's own
        // message stands in; sqlite3_free accepts null.
        engine::log("db exec fail : %d, %s", code, error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return false;
    }
    return true;
}
