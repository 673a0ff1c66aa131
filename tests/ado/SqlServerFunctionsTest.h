#pragma once

#include "platform/sqlite/SqlServerFunctions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace sqlfn_test {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// A raw in-memory SQLite database with the SQL Server functions installed.
// eval("expr") runs SELECT expr and gives the first value as text ("NULL"
// for NULL), or the error message prefixed with "error: ".
class FunctionsDb {
public:
    FunctionsDb()
    {
        sqlite3* raw = nullptr;
        if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
            sqlite3_close(raw);
            throw std::runtime_error("cannot open an in-memory database");
        }
        db_.reset(raw);
        ado::sqlite::registerSqlServerFunctions(raw);
    }

    sqlite3* handle() const { return db_.get(); }

    void exec(const std::string& sql) const
    {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql);
        }
    }

    // Every row's first column, joined with '|'.
    std::string column(const std::string& sql) const
    {
        std::string out;
        query(sql, [&](sqlite3_stmt* s) {
            if (!out.empty())
                out += '|';
            out += valueText(s, 0);
        });
        return out;
    }

    std::string eval(const std::string& expression) const { return column("SELECT " + expression); }

    // The storage class SQLite reports for the value: integer, real, text, null.
    std::string typeOf(const std::string& expression) const { return column("SELECT typeof(" + expression + ")"); }

private:
    template <typename Row>
    void query(const std::string& sql, Row row) const
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_.get())) + " in: " + sql);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
            row(raw);
        if (rc != SQLITE_DONE)
            throw ErrorResult{sqlite3_errmsg(db_.get())};
    }

public:
    struct ErrorResult {
        std::string message;
    };

    std::string evalOrError(const std::string& expression) const
    {
        try {
            return eval(expression);
        } catch (const ErrorResult& e) {
            return "error: " + e.message;
        }
    }

private:
    static std::string valueText(sqlite3_stmt* s, int i)
    {
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            return "NULL";
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
    }

    std::unique_ptr<sqlite3, CloseDatabase> db_;
};

// One row of a table of cases: an SQL expression and what it must give.
struct Case {
    const char* expression;
    const char* expected;
};

inline void expectCases(const FunctionsDb& db, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(db.evalOrError(c.expression), c.expected) << c.expression;
}

} // namespace sqlfn_test
