#pragma once

namespace ado::odbc {

// The PostgreSQL driver takes its logging switches (CommLog, Debug) from its
// section of the system's odbcinst.ini, where Debian turns CommLog on, and
// writes a file in /tmp for every process that connects, whatever the
// connection string says when the last connection closes. Unless the user
// asks for the driver's logs (ZELTO_REGISTRO_ODBC=1) or names an ODBC
// configuration of their own (ODBCSYSINI), the program reads the system's
// configuration through a copy in its cache folder with those switches off.
// Called before the first ODBC environment is made; does its work once.
void quietDriverLogs();

// Whether the user asked for the driver's logs.
bool driverLogsWanted();

} // namespace ado::odbc
