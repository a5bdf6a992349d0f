#pragma once
#include <string>

struct sqlite3;

// One SQLite database connection. The SQL handed to exec runs as given: build it from constants,
// never from outside text.
class Sqlite {
public:
    // Called once per result row: userData, column count, column texts, column names; non-zero
    // aborts the statement.
    using RowCallback = int (*)(void* userData, int columns, char** texts, char** names);

    explicit Sqlite(const std::string& path);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Opens (creating the file when missing); logs "db open fail : <code>" on failure.
    bool open();
    void close();
    // Runs one or more statements, opening first when needed; logs "db exec fail : <code>, <text>"
    // on failure. A failed exec leaves the connection open.
    bool exec(const std::string& sql, RowCallback callback, void* userData);
    bool isOpened() const { return opened; }

private:
    bool opened;
    std::string path;
    sqlite3* db;
};
