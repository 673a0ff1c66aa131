#pragma once

#include <QString>

// VB's App object and a few runtime statements.
namespace ui {

namespace App {
// The program folder, without a trailing separator: the folder named by the
// environment variable ZELTO_HOME, else the executable's folder.
QString Path();
// The executable's name without folder or extension.
QString EXEName();
// The application's title (message boxes use it when given none).
QString Title();
void setTitle(const QString& title);
} // namespace App

// Command$: the command line after the program name. Arguments holding blanks
// come back in double quotes, as they were typed. setCommand replaces it (for
// the launcher and tests).
QString Command();
void setCommand(const QString& commandLine);

// DoEvents: runs the window events waiting now, then returns.
void DoEvents();

} // namespace ui
