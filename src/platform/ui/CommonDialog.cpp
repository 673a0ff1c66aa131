/*
 * Runs the file and folder dialogs from the stored properties and sends each result through
 * chosen. An empty result counts as a cancel: FileName is kept, or error 32755 is raised when
 * CancelError is set.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/ui/Dialogs.h"
#include "platform/variant/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

void CommonDialog::ShowOpen()
{
    const QString start = initDir_.isEmpty() ? QFileInfo(fileName_).path() : initDir_;
    // With FileName /data/x.txt and no InitDir, the dialog opens in /data; an empty FileName
    // passes InitDir as it is.
    chosen(OpenFileDialog(title_, filter_, fileName_.isEmpty() ? initDir_ : start, filterIndex_));
}

void CommonDialog::ShowSave()
{
    chosen(SaveFileDialog(title_, filter_, initDir_, fileName_, filterIndex_, (flags_ & cdlOFNOverwritePrompt) != 0));
}

void CommonDialog::ShowFolder()
{
    const QString start = initDir_.isEmpty() && !fileName_.isEmpty() ? QFileInfo(fileName_).path() : initDir_;
    QString folder = FolderDialog(title_, start);
    // A chosen /home/u becomes /home/u/, while an empty result stays empty so that chosen still
    // sees a cancel.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    chosen(folder);
}

void CommonDialog::chosen(const QString& path)
{
    if (path.isEmpty()) {
        if (cancelError_)
            throw vb::VbError(cdlCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
        return;
    }
    fileName_ = path;
}

} // namespace ui
