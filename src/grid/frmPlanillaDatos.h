#pragma once

#include "platform/ui/Form.h"

#include <QString>

class VmDbGrid;

// The data sheet: one paged grid over the caller's SELECT. The caller sets
// PrimaryKey (may stay empty: the pages are then cut on "ID") and SQL, shows
// the window modally and releases it when the show returns.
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
};
