#pragma once

#include <QString>

// VB's CommonDialog control for files: set DialogTitle, Filter ("desc|
// pattern|..."), FilterIndex, InitDir, FileName and Flags, call ShowOpen or
// ShowSave, read FileName. ShowSave asks before replacing an existing file
// only with the cdlOFNOverwritePrompt flag. A cancelled dialog leaves FileName as it was, or
// raises error 32755 when CancelError is set. The dialogs go through the
// dialog seam (Dialogs.h), so a test script answers them.
namespace ui {

class CommonDialog {
public:
    static constexpr long cdlCancel = 32755;
    static constexpr long cdlOFNOverwritePrompt = 0x2;

    QString FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    QString Filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    QString DialogTitle() const { return title_; }
    void setDialogTitle(const QString& title) { title_ = title; }
    QString InitDir() const { return initDir_; }
    void setInitDir(const QString& dir) { initDir_ = dir; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool on) { cancelError_ = on; }
    long Flags() const { return flags_; }
    void setFlags(long flags) { flags_ = flags; }

    void ShowOpen();
    void ShowSave();
    // A folder: FileName becomes its path with a trailing separator, so the
    // folder of FileName is the folder chosen.
    void ShowFolder();

private:
    void chosen(const QString& path);
    QString fileName_;
    QString filter_;
    QString title_;
    QString initDir_;
    int filterIndex_ = 1;
    bool cancelError_ = false;
    long flags_ = 0;
};

} // namespace ui
