#pragma once

#include "platform/engine/ColumnInfo.h"
#include "platform/engine/Error.h"
#include "platform/odbc/Session.h"
#include "platform/variant/Variant.h"

namespace ado::odbc {

// One statement handle of a session: runs a text and walks its results.
// Failures are thrown as EngineFailure in the session's dialect.
class Statement {
public:
    explicit Statement(Session& session);

    // Seconds before the driver cancels a running statement; 0 waits for ever.
    void setTimeout(int seconds);
    // Runs the text. False when the driver reports nothing to give back
    // (SQL_NO_DATA, as for a searched change that found no row).
    bool execute(const QString& text);
    // The same after the session's own commands of `prefix` (see start),
    // in the same round trip.
    bool execute(const QString& text, const QString& prefix);
    // Whether the current result has columns.
    bool returnsRows() const;
    std::vector<ColumnInfo> columns() const;
    std::vector<Row> rows(const std::vector<ColumnInfo>& columns) const;
    long rowCount() const;
    // On to the next result; false when there is none. A statement of the
    // batch that failed throws here.
    bool nextResult();
    // Drops what is left of the results.
    void close();

    // The same steps answering the driver's return code, for callers that
    // go on after a failed statement of a batch.
    SQLRETURN start(const QString& text);
    // The same after the session's own commands of `prefix` (each ended by
    // ';', `commands` of them), sent in the same round trip: the return code
    // and results are the text's. A failure is the first that stopped them.
    SQLRETURN start(const QString& text, const QString& prefix, int commands);
    SQLRETURN more();
    // The statement of a text sent with others whose errors are read next:
    // they are worded for its verb and table.
    void describeAs(const QString& text);
    // The diagnostic records of the last step, as ADO errors.
    std::vector<Error> errors() const;

    SQLHSTMT get() const { return handle_.get(); }
    Session& session() const { return session_; }

private:
    Session& session_;
    Handle handle_;
    QString verb_ = QStringLiteral("INSERT"); // of the text run last, for its errors
    QString table_;                           // the table the text run last writes, for its errors
};

} // namespace ado::odbc
