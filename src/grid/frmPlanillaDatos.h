#pragma once

#include "platform/ui/Form.h"

#include <QString>

class VmDbGrid;

// The data sheet: one paged grid over the caller's SELECT. The caller sets
// PrimaryKey (may stay empty: the pages are then cut on "ID") and SQL, shows
// the window modally and releases it when the show returns. It opens wide
// and tall enough for the first page (within the main window), centred on it.
class frmPlanillaDatos : public ui::Form {
public:
    frmPlanillaDatos();
    ~frmPlanillaDatos() override;

    // Public variables, read by the load only.
    QString SQL;
    QString PrimaryKey;

    VmDbGrid* VmDbGrid1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void abrirDelTamanoDelContenido();
};
