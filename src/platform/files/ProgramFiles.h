#pragma once

#include <QString>
#include <functional>

// Where each file of the program lives.
//
// A portable copy keeps everything in its program folder: the folder that
// ZELTO_HOME names, or the executable's folder when it holds the INI file
// "ZI000da.INI" (a user put it beside the program). An installed program
// reads its own data (pictures, sounds, schema) from share/zelto beside its
// bin folder, and writes its files into the user's folders:
//   settings (the INI)                    $XDG_CONFIG_HOME/zelto (~/.config/zelto)
//   data (look-up masks, widths, log)     $XDG_DATA_HOME/zelto   (~/.local/share/zelto)
namespace files {

enum class Kind {
    Settings, // what the user configures: the INI file
    Data,     // what the program writes for itself: masks, column widths, the error log
    Shared,   // read-only data installed with the program
};

// The program folder: ZELTO_HOME when set, else the executable's folder
// (the current folder when there is no application object).
QString programFolder();
// Whether the program folder holds every file (ZELTO_HOME or a portable copy).
bool portable();

// The folder for files of that kind, without a trailing separator. For
// Settings and Data it is made when missing, for its owner only (a failure
// is reported).
QString folder(Kind kind);
// The path of the named file of that kind. For Shared it is the first
// folder that holds the file (program folder, ../share/zelto, the system's
// data folders); when none does, the path in the first of them.
QString path(Kind kind, const QString& name);

// Makes the empty file `path`, readable and writable by its owner only, for
// what the program writes for the user (a database, the last login). False
// when it could not be made or already exists (its permissions untouched).
bool createPrivateFile(const QString& path);

// A file that could not be written: the reporter hears of each path once
// per run with the message to show; the run goes on. Without a reporter
// the message goes to standard error.
using UnwritableReporter = std::function<void(const QString& message)>;
void setUnwritableReporter(UnwritableReporter reporter);
void reportUnwritable(const QString& path, const QString& reason = {});
// Forgets the paths already reported (a new run in the same process).
void resetUnwritableReports();

// The message shown for a file that could not be written.
QString unwritableMessage(const QString& path, const QString& reason);

} // namespace files
