#pragma once

#include <QString>
#include <QStringList>

// Starting other programs and opening documents with their program.
// While a ui::LaunchRecorder exists nothing is started: the calls are
// recorded and answered by it, so tests never open a real program.
namespace ui {

// Opens a file with the program the desktop associates with it (XDG).
// Returns false when nothing could open it: the file is not there, or the
// desktop has no program for its type.
bool OpenDocument(const QString& path);

// The type of a file as the desktop looks programs up by it
// ("application/pdf").
QString DocumentType(const QString& path);

// VB's Shell: starts a program from a command line (program and arguments,
// double quotes around parts with blanks) and returns its task number (the
// process id), or 0 when nothing started. windowStyle is VB's and only kept
// for callers (1 normal).
long Shell(const QString& commandLine, int windowStyle = 1);

class LaunchRecorder {
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    QStringList opened;  // paths given to OpenDocument
    QStringList started; // command lines given to Shell
    bool openSucceeds = true;
    long taskNumber = 4242; // what Shell returns; 0 plays "nothing started"

    static LaunchRecorder* active();
};

} // namespace ui
