#pragma once

#include "platform/tsql/Translator.h"

#include <QString>
#include <QStringList>

namespace ado::odbc {

// The date format and language a script set on a PostgreSQL connection
// (SET DATEFORMAT, SET LANGUAGE). SQL Server keeps them for the session
// whatever happens to transactions; PostgreSQL undoes a SET with the
// transaction (or savepoint) it ran in and forgets it with a lost
// connection. The engine sends the commands when they differ from what it
// last sent on the connection, and sends them again after whatever may have
// undone them (see ServerEngine::forgetApplied).
class SessionDates {
public:
    // A Kind::Setting statement of the translator.
    void keep(const tsql::Statement& setting);
    // {"SET zelto.dateformat = 'mdy'", "SET zelto.language = 'us_english'"},
    // each a text of its own, or empty while nothing was set.
    const QStringList& commands() const { return commands_; }

private:
    QString format_;
    QString language_;
    QStringList commands_;
};

} // namespace ado::odbc
