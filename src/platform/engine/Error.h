#pragma once

#include <QString>

namespace ado {

// One provider error, as ADO's Error object.
struct Error {
    long Number = 0; // HRESULT, e.g. 0x80040E14 as a negative long
    QString Description;
    QString Source;
    QString SQLState;
    long NativeError = 0; // SQL Server's error number (2627, 515, 8152, ...)
};

} // namespace ado
