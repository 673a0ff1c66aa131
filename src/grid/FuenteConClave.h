#pragma once

#include "platform/ado/Recordset.h"
#include "platform/ui/GridSource.h"
#include "platform/variant/Variant.h"

namespace grid {

// The rows of a page passed on to the grid as they come, keeping the key
// field's value of the first row and of the last row of a full page: the
// values as stored, which the texts shown need not be. Two values read a
// page, whatever its size.
class FuenteConClave : public ui::GridSource {
public:
    // `campoClave` < 0: nothing is kept.
    FuenteConClave(ui::GridSource& filas, const ado::Recordset& rs, int campoClave, long filasPorPagina)
        : filas_(filas), rs_(rs), campo_(campoClave), porPagina_(filasPorPagina)
    {
    }
    int FieldCount() const override { return filas_.FieldCount(); }
    QString FieldName(int index) const override { return filas_.FieldName(index); }
    bool AtEnd() const override { return filas_.AtEnd(); }
    QString FieldText(int index) const override { return filas_.FieldText(index); }
    void ReadFieldText(int index, QString& text) const override { filas_.ReadFieldText(index, text); }
    void MoveNext() override;

    long Filas() const { return leidas_; }
    bool Completa() const { return leidas_ == porPagina_; }
    const vb::Variant& Primera() const { return primera_; }
    // Empty unless the page is full.
    const vb::Variant& Ultima() const { return ultima_; }

private:
    ui::GridSource& filas_;
    const ado::Recordset& rs_;
    int campo_;
    long porPagina_;
    long leidas_ = 0;
    vb::Variant primera_;
    vb::Variant ultima_;
};

} // namespace grid
