#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QString>
#include <memory>
#include <stdexcept>

// A bare window holding the bound boxes, check boxes and description labels
// that the companies window's routines take, built control by control the
// way its design does (column in DataField, look-up table in Tag).
struct ControlesEmpresa {
    std::unique_ptr<ui::Form> ventana = std::make_unique<ui::Form>(QStringLiteral("PruebaEmpresas"), 9000, 6000);
    ui::ControlArray<ui::TextBox> txtFields{QStringLiteral("txtFields")};
    ui::ControlArray<ui::CheckBox> Chkfields{QStringLiteral("Chkfields")};
    ui::ControlArray<ui::Label> lblDetalle{QStringLiteral("lblDetalle")};

    ui::TextBox& caja(int indice, const QString& campo, const QString& tag = {}, QWidget* padre = nullptr)
    {
        auto* t = new ui::TextBox(padre ? padre : ventana.get());
        t->setDataField(campo);
        t->setTag(tag);
        return txtFields.add(t, indice);
    }

    ui::CheckBox& marca(int indice, const QString& campo)
    {
        auto* c = new ui::CheckBox(ventana.get(), campo);
        c->setDataField(campo);
        return Chkfields.add(c, indice);
    }

    // A description label as designed: "..." until a code is known.
    ui::Label& etiqueta(int indice, const QString& campo, const QString& tag)
    {
        auto* l = new ui::Label(ventana.get(), QStringLiteral("..."));
        l->setDataField(campo);
        l->setTag(tag);
        return lblDetalle.add(l, indice);
    }

    ui::TextBox& txt(const QString& campo) const
    {
        for (int i : txtFields.indices())
            if (txtFields(i).DataField().compare(campo, Qt::CaseInsensitive) == 0)
                return txtFields(i);
        throw std::out_of_range(campo.toStdString());
    }
    ui::Label& lbl(const QString& campo) const
    {
        for (int i : lblDetalle.indices())
            if (lblDetalle(i).DataField().compare(campo, Qt::CaseInsensitive) == 0)
                return lblDetalle(i);
        throw std::out_of_range(campo.toStdString());
    }
};
