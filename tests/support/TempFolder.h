#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder removed with the object; files of one test live here.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes text (UTF-8 unless latin1 is asked) and returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// The source tree, for reading db/schema.sql and other project files.
QString sourcePath(const QString& relative);

} // namespace testsupport
