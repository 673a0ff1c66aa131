#pragma once

#include "platform/tsql/Translator.h"

#include <QString>

namespace ado::odbc {

// The date format and language a script set on a PostgreSQL connection
// (SET DATEFORMAT, SET LANGUAGE). SQL Server keeps them for the session
// whatever happens to transactions; PostgreSQL undoes a SET with the
// transaction it ran in and forgets it with a lost connection, so the
// commands go again with every text sent once anything was set.
class SessionDates {
public:
    // A Kind::Setting statement of the translator.
    void keep(const tsql::Statement& setting);
    // "SET zelto.dateformat = 'mdy';SET zelto.language = 'us_english';" or
    // empty while nothing was set.
    const QString& commands() const { return commands_; }

private:
    QString format_;
    QString language_;
    QString commands_;
};

} // namespace ado::odbc
