// The forms' fixture is compiled here as well, so these tests share it.
#include "forms/EntornoFormularios.cpp"

#include "EntornoPersonas.h"

#include "data/SqlLiteral.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListView.h"

EntornoPersonas::EntornoPersonas()
{
    // The look-up service reads its column lists from the mask file, as
    // after the start-up.
    gConsulta().gRutaMascaraConsultas = base.folder().file(QStringLiteral("consultas.vmd"));
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('B', 'Buenos Aires')");
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('S', 'Santa Fe')");
    cliente("11201", "Stands del Plata SA", "Av. Corrientes", "1234", "Capital", " 1043 ", "B ", " 4555-1000 ",
            "4555-1001");
    // Its province is not a code of TA_ESTADOS.
    cliente("11202", "Luces O'Brien SRL", "Mitre", "55", "Rosario", "2000", "ZZ", "341-400", "");
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (1, 'Iluminación')");
    ejecutar("INSERT INTO P_TA_CONOCIMIENTOS (IdConocimiento, Descripcion) VALUES (2, 'Sonido')");
}

QStringList EntornoPersonas::fila(const QString& tabla, const QString& columnas, const QString& nombre)
{
    QStringList valores;
    for (const QString& c : columnas.split(QLatin1Char(',')))
        valores << valor(QStringLiteral("SELECT %1 FROM %2 WHERE Nombre_y_Apellido = %3")
                             .arg(c.trimmed(), tabla, data::TextoSQL(nombre)))
                       .trimmed();
    return valores;
}

EntornoPersonas::~EntornoPersonas()
{
    gConsulta().gRutaMascaraConsultas.clear();
}
