/*
 * Builds the companies test data on top of the account settings, finds the window's bound controls
 * by column, and reads stored rows back as plain text for the tests to compare. The constructor
 * relies on the base fixture having already set the levels and the customer title. The readers
 * query base.connection() directly, so they see what the window's save committed. The destructor
 * closes the window at teardown.
 */
#include "EntornoEmpresa.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

EntornoEmpresa::EntornoEmpresa()
{
    config(QStringLiteral("ClaseDePrecioDefault"), QStringLiteral("2"));
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'BUENOS AIRES')");
    ejecutar("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('AR', 'ARGENTINA')");
    // Title chain 1, 11, 1102 above the customer inserted below.
    cuenta(QStringLiteral("1"), true);
    cuenta(QStringLiteral("11"), true);
    cuenta(QStringLiteral("1102"), true);
    ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_De_Baja) VALUES ('4101', 'Ventas de stands', 0, 0)");
    ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, TipoVista, Manual, CodigoOpcional, BLOQUEO, "
             "Dada_De_Baja, Libro_IVA_Quindel) "
             "VALUES ('1102000001', 'Montajes del Sur SA', 0, 'CL', 'Cliente desde 2019', 'OPC1', 1, 0, 1)");
    // CodigoImputacion names 4101, inserted just above, and the P_ columns fill the custom-fields
    // grid.
    ejecutar("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, CALLE, NUMERO, PROVINCIA, PAIS, OBSERVACIONES, "
             "ExentoIVAServicios, ExentoIVAArticulos, FCC_Sin_OC, CodigoImputacion, P_Rubro, P_CantidadEmpleados, "
             "P_Socio) VALUES ('1102000001', 'Marta Gil', 'Sarmiento', '1500', 'B', 'AR', '*Llamar antes de ir', "
             "1, 0, NULL, '4101', 'Carpas', 12, 1)");
    // Groups: G1 on the first level, G2 on "110", G1 again on the title; G3
    // on a sibling title; G4 on an account of the same length.
    for (const char* fila : {"('G1', '1')", "('G2', '110')", "('G1', '1102')", "('G3', '2101')", "('G4', '1102000001')",
                             "('G5', '11020000')"})
        ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ") + QLatin1String(fila));
}

EntornoEmpresa::~EntornoEmpresa()
{
    // Closes the companies window at teardown.
    cerrar<FrmMaClientes2>();
}

ui::TextBox& EntornoEmpresa::caja(FrmMaClientes2& w, const QString& columna)
{
    // The index comes from matching the column against the fields bound to the txtFields array.
    return w.txtFields(gUtilCampos().IndiceDataField(columna, w.txtFields));
}

ui::CheckBox& EntornoEmpresa::marca(FrmMaClientes2& w, const QString& columna)
{
    return w.Chkfields(gUtilCampos().IndiceDataField(columna, w.Chkfields));
}

int EntornoEmpresa::filaPersonalizada(const FrmMaClientes2& w, const QString& nombre)
{
    // Row 0 is skipped and column 0 is compared ignoring case; no match gives -1.
    for (int r = 1; r < w.MSFlexGrid5->Rows(); ++r)
        if (w.MSFlexGrid5->TextMatrix(r, 0).compare(nombre, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

QString EntornoEmpresa::fila(const QString& tabla, const QString& codigo, const QString& columnas)
{
    auto rs = ado::Recordset::create();
    // Only the first row whose CODIGO matches is read.
    rs->Open(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = '%3'").arg(columnas, tabla, codigo), base.connection());
    if (rs->EOF_())
        return QStringLiteral("<sin fila>");
    QStringList valores;
    for (int i = 0; i < rs->fields().Count(); ++i) {
        const vb::Variant v = rs->fields().Item(i).Value();
        // For example, a true flag followed by the text "Ana Paz " gives "1|Ana Paz".
        if (v.type() == vb::VarType::Boolean)
            valores << (v.boolValue() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (v.type() == vb::VarType::Date)
            valores << vb::CDate(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            valores << gUtil().NuloATexto(v).trimmed();
    }
    return valores.join(QLatin1Char('|'));
}

QStringList EntornoEmpresa::acciones()
{
    auto rs = ado::Recordset::create();
    // Ordering by ID keeps the list in the order the rows were written.
    rs->Open(QStringLiteral("SELECT Tipo_accion, SYSTEMUSER FROM MV_CPTEACCIONES ORDER BY ID"), base.connection());
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext())
        filas << gUtil().NuloATexto((*rs)["Tipo_accion"].Value()) + QLatin1Char('|')
                + gUtil().NuloATexto((*rs)["SYSTEMUSER"].Value());
    return filas;
}

QStringList EntornoEmpresa::grupos(const QString& cuenta)
{
    auto rs = ado::Recordset::create();
    // CUENTA is compared for equality, so groups on parent codes such as '1102' are not listed for
    // '1102000001'.
    rs->Open(
        QStringLiteral("SELECT GRUPOUSER FROM MA_CUENTAS_USUARIOS WHERE CUENTA = '%1' ORDER BY GRUPOUSER").arg(cuenta),
        base.connection());
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext())
        filas << gUtil().NuloATexto((*rs)["GRUPOUSER"].Value());
    return filas;
}
