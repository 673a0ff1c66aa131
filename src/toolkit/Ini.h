#pragma once

#include <QString>
#include <QStringList>

namespace toolkit {

// Reader of INI files with the Windows profile rules (gIni):
// - "[section]" lines open a section; section and key names are blind to
//   case and to blanks around them; the first matching section and key win;
// - a line starting with ";" is a comment; a value is the raw text after
//   the first "=", blanks around it cut, one pair of enclosing quotes
//   removed (so a ";" inside a value is part of it);
// - a file named without a folder is looked for in the program folder, then
//   in the user's configuration folder for the program, its name blind to
//   case; a missing file, section or key gives the default.
// The file is read as UTF-8 when it is valid UTF-8, else as Windows-1252.
class Ini {
public:
    QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                    const QString& porDefecto = {}) const;

    // The path the reader would use for a file name, or "" when none exists.
    QString Ubicar(const QString& archivo) const;
    // Folders searched for a bare file name, in order: the program folder,
    // then the folder of the user's settings (files::Kind::Settings).
    QStringList Carpetas() const;
};

} // namespace toolkit
