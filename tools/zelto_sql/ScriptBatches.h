#pragma once

#include "SqlcmdLines.h"

#include "platform/tsql/GoLines.h"

#include <QString>

#include <utility>

// A script's batches as sqlcmd cuts them, line by line from the caller: a
// line "GO" ends a batch, sqlcmd's own lines (":SETVAR", "$(name)") are read
// on the way, and each batch keeps the number of its first line that is not
// blank.
namespace zeltosql {

class ScriptBatches {
public:
    struct Batch {
        QString text;
        int line = 0; // where its first line that is not blank stands in the script
    };
    enum class Step {
        Read,    // the line is part of the batch, or a command done
        Ended,   // a "GO": take() the batch it ends
        Said,    // a command of sqlcmd's not run here: said() tells it, the script goes on
        Stopped, // a variable never defined: said() tells it, the batch read so far is not run
    };

    explicit ScriptBatches(SqlcmdLines sqlcmd, int firstLine = 1) : sqlcmd_(std::move(sqlcmd)), number_(firstLine) { }

    Step add(QStringView line);
    // The batch read so far (after the last line, the script's last batch).
    Batch take() { return std::exchange(batch_, Batch{}); }
    const QString& said() const { return said_; }

private:
    SqlcmdLines sqlcmd_;
    tsql::GoLines goLines_;
    Batch batch_;
    int number_;
    QString said_;
};

} // namespace zeltosql
