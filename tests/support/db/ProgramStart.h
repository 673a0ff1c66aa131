#pragma once

#include "support/db/TestDatabase.h"

#include <QString>

namespace testsupport {

// Lets the program log in to the test database as `user`: on the server run
// the test server gets a login of that name (once); the embedded file needs
// none.
void ensureProgramUser(const QString& user);

// The start-up parameter string that points the program at the database and
// logs it in as `user` with an empty password, whichever engine runs:
// "@Server=<server>;@DbName=<database>;@Usuario=<user>;@Password=;".
QString startupParameters(const TestDatabase& db, const QString& user);

} // namespace testsupport
