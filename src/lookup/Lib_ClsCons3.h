#pragma once

#include "lookup/EstadoConsultas.h"
#include "lookup/MascaraConsulta.h"
#include "platform/variant/Variant.h"
#include "toolkit/Util.h"

#include <QString>
#include <QStringList>
#include <functional>

class Lib_FrmCons3;
class Lib_FrmCons3Tree;

// The look-up service: one instance for the run (gConsulta()). A caller sets
// CampoDevuelto, calls ConsultaSearch with a whole SELECT, a bare table or
// view name, or a name whose fields are read from the table, and reads
// ValorDevuelto (empty text when nothing was chosen) and, in check-list
// mode, Valores. The call returns after the modal dialog has closed.
class Lib_ClsCons3 {
public:
    Lib_ClsCons3();  // Class_Initialize: reads the settings once
    ~Lib_ClsCons3(); // Class_Terminate
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    // ---- Public variables, in their interface order ------------------------
    vb::Variant StkNivel1;
    vb::Variant StkNivel2;
    vb::Variant StkNivel3;
    vb::Variant StkNivel4;
    QString MuestraStock;
    lookup::Coleccion CmpsDevueltos;
    lookup::Coleccion Valores;
    lookup::Coleccion Cantidades;
    bool Checks = false;
    vb::Variant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // One look-up. CampoBusqueda and Where are written back: Where in its
    // wrapped form, CampoBusqueda the search column that was chosen.
    void ConsultaSearch(const QString& SQL, lookup::Coleccion CmpsDevueltos, const QString& Clave,
                        QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional = {},
                        bool TreeView = false, const QString& ValoresDefault = {});
    // The usual call: no returned columns or only these, everything else empty.
    void ConsultaSearch(const QString& SQL, lookup::Coleccion CmpsDevueltos = nullptr, const QString& Clave = {});

    // A check list of options ("1text" ticked, "0text" not); the checked
    // texts end in Valores. Returns empty text.
    QString CheckOpciones(const QString& Titulo, const lookup::Coleccion& CmpsDevueltos, const QStringList& Opc);
    // A one-choice list of options; the chosen text, "" when none.
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);

    bool usaConsultaLike() const { return usaConsultaLike_; }

    // The statement the last look-up handed to its dialog (empty when the
    // look-up ended before a dialog).
    const QString& ultimaConsulta() const { return ultimaConsulta_; }

    // Called with each dialog after its variables are set and before it is
    // shown, for callers that set more (GrabarCfg, the widths file's folder).
    std::function<void(Lib_FrmCons3&)> alPrepararLista;

private:
    lookup::MascaraConsulta mascara_; // the record buffer of the mask road
    toolkit::Util util_;
    bool usaConsultaLike_ = false;
    QString ultimaConsulta_;
};

// The one look-up service of the run, created on first use.
Lib_ClsCons3& gConsulta();
