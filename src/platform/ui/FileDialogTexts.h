#pragma once

class QFileDialog;
class QLocale;

namespace ui {

enum class FileDialogMode { Open, Save, Folder };

// Qt's own file dialog in Spanish whatever the system's locale or the
// translations installed: its labels and buttons, the tool buttons' tips,
// the column headers, the kind of each entry ("Carpeta", "Archivo TXT") and
// dates and sizes written the Spanish way (day/month/year, no month names).
// The accept button reads "Abrir", "Guardar" or "Seleccionar" (a folder).
void speakSpanish(QFileDialog& dialog, FileDialogMode mode);

// The Spanish locale the dialogs write with: the default one when it is
// Spanish, Spanish (Argentina) otherwise.
QLocale spanishLocale();

} // namespace ui
