/*
 * Puts Qt's own file dialog into Spanish. speakSpanish sets the dialog's labels, gives the tool
 * buttons it finds by object name a Spanish tip and accessible name, and installs SpanishColumns
 * as the dialog's proxy model. SpanishColumns sits between the dialog's file system model and its
 * views: it renames the column headers and rewrites the size, type and date cells. It formats
 * those cells with spanishLocale, the same locale callers can use for their own text.
 */
#include "platform/ui/FileDialogTexts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QToolButton>

namespace ui {

namespace {

// The columns of the file list, as the file system model gives them.
enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

// The file system model's columns told in Spanish.
class SpanishColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the horizontal headers' display text is replaced. Any other orientation, role or
    // unknown section falls through to the source model's own header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case Name: return QStringLiteral("Nombre");
            case Size: return QStringLiteral("Tamaño");
            case Type: return QStringLiteral("Tipo");
            case Modified: return QStringLiteral("Fecha de modificación");
            default: break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    // The Name column and every non-display role pass through untouched, so icons, sorting data
    // and names stay Qt's. The qobject_cast returns null when the source is not a file system
    // model, and then everything passes through as well.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid() || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale spanish = spanishLocale();
        switch (index.column()) {
        case Size:
            // Folders get an empty size. The traditional format counts in powers of 1024 with one
            // decimal, written with the Spanish decimal comma: 1536 bytes reads "1,5 KB".
            return info.isDir() ? QString()
                                : spanish.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case Type:
            // A root entry, such as a drive, reads "Unidad"; any other folder reads "Carpeta".
            if (info.isDir())
                return info.isRoot() ? QStringLiteral("Unidad") : QStringLiteral("Carpeta");
            // The suffix is upper-cased after "Archivo ": informe.txt reads "Archivo TXT", while a
            // file with no suffix reads plain "Archivo".
            return info.suffix().isEmpty() ? QStringLiteral("Archivo")
                                           : QStringLiteral("Archivo ") + info.suffix().toUpper();
        // A fixed day/month/year pattern, so the date never takes month names or the system's
        // order.
        case Modified: return spanish.toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        default: return QIdentityProxyModel::data(index, role);
        }
    }
};

// Looks the button up by its object name. If the dialog has no child of that name, nothing
// happens.
void tip(QFileDialog& dialog, const char* name, const QString& text)
{
    if (auto* button = dialog.findChild<QToolButton*>(QLatin1String(name))) {
        button->setToolTip(text);
        button->setAccessibleName(text);
    }
}

} // namespace

QLocale spanishLocale()
{
    const QLocale current;
    // Keeps the default locale when it is already Spanish (any country), so its regional habits
    // survive. Otherwise it falls back to Spanish (Argentina).
    return current.language() == QLocale::Spanish ? current : QLocale(QLocale::Spanish, QLocale::Argentina);
}

void speakSpanish(QFileDialog& dialog, FileDialogMode mode)
{
    // Qt's own dialog, the one whose texts are ours to set.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialog.setLabelText(QFileDialog::FileName,
                        mode == FileDialogMode::Folder ? QStringLiteral("Carpeta:") : QStringLiteral("Nombre:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de archivo:"));
    dialog.setLabelText(QFileDialog::Accept,
                        mode == FileDialogMode::Open       ? QStringLiteral("Abrir")
                            : mode == FileDialogMode::Save ? QStringLiteral("Guardar")
                                                           : QStringLiteral("Seleccionar"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    tip(dialog, "backButton", QStringLiteral("Atrás"));
    tip(dialog, "forwardButton", QStringLiteral("Adelante"));
    tip(dialog, "toParentButton", QStringLiteral("Subir un nivel"));
    tip(dialog, "newFolderButton", QStringLiteral("Crear una carpeta nueva"));
    tip(dialog, "listModeButton", QStringLiteral("Vista de lista"));
    tip(dialog, "detailModeButton", QStringLiteral("Vista de detalle"));
    // Parented to the dialog, so Qt deletes the proxy together with it.
    dialog.setProxyModel(new SpanishColumns(&dialog));
}

} // namespace ui
