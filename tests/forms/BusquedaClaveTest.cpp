/*
 * Checks the key searches ExisteClave and DatoDeClave against rows seeded in catalogue tables.
 * Each case gives a table, column, column class and typed value; the expected outcome is what a
 * trimmed, case-insensitive text comparison with the stored value gives.
 */
#include "EntornoFormularios.h"

#include "forms/common/BusquedaClave.h"
#include "toolkit/Globales.h"
#include "toolkit/Util.h"

namespace {

using toolkit::ClaseColumna;

class BusquedaClave : public EntornoFormularios { };

// A key is found when the column, trimmed and read as text, equals the
// trimmed value; each road of the search must find the same rows.
TEST_F(BusquedaClave, EveryRoadFindsTheRowsOfTheTrimmedTextComparison)
{
    // The integer codes include a negative one, so a leading minus must match while a leading plus
    // must not.
    ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (7, 'Pintura')");
    ejecutar("INSERT INTO TA_CATEGORIA (IdCategoria, Descripcion) VALUES (-3, 'Negativa')");
    // One code has a leading space and one an apostrophe (doubled inside the SQL literal), so both
    // trimming and quoting are exercised.
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES (' BA', 'Buenos Aires')");
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('O''H', 'Comilla')");
    struct Caso {
        const char* tabla;
        const char* campo;
        ClaseColumna clase;
        const char* valor;
        bool existe;
    };
    // "07" and "+7" name the integer 7 but fail, because the comparison is by text; the value with
    // a quote and SQL words must be matched as plain text and find nothing; Desconocida must agree
    // with the known class.
    const Caso casos[] = {
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, "7", true},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, " 7 ", true},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, "-3", true},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, "07", false},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, "+7", false},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Entero, "8", false},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Desconocida, "7", true},
        {"v_ta_categoria", "IdCategoria", ClaseColumna::Desconocida, "07", false},
        {"TA_ESTADOS", "CODIGO", ClaseColumna::Texto, "ba", true},
        {"TA_ESTADOS", "CODIGO", ClaseColumna::Texto, "O'H", true},
        {"TA_ESTADOS", "CODIGO", ClaseColumna::Texto, "' OR 1=1 --", false},
        {"TA_ESTADOS", "CODIGO", ClaseColumna::Desconocida, "BA ", true},
        {"TA_ESTADOS", "CODIGO", ClaseColumna::Desconocida, "O'H", true},
    };
    for (const Caso& c : casos) {
        ado::RecordsetPtr rs;
        // On success rs holds the row read back below.
        const bool existe = ExisteClave(c.tabla, c.valor, c.campo, &rs, true, c.clase);
        EXPECT_EQ(existe, c.existe) << c.tabla << " [" << c.valor << "] class " << int(c.clase);
        if (existe) {
            const QString guardado = gUtil().NuloATexto((*rs)[c.campo].Value()).trimmed();
            // "ba" finds " BA", so the stored and typed values agree only after trimming both and
            // ignoring case.
            EXPECT_EQ(guardado.compare(QString::fromUtf8(c.valor).trimmed(), Qt::CaseInsensitive), 0) << c.valor;
        }
    }
}

TEST_F(BusquedaClave, DescriptionOfACodeOrNothing)
{
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('CB', 'Córdoba')");
    ejecutar("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('XX', NULL)");
    // The trimmed input matches "CB"; a NULL description, a missing code and a quoted code that
    // matches nothing all give the empty string.
    EXPECT_EQ(DatoDeClave("TA_ESTADOS", " cb ", "DESCRIPCION", "CODIGO"), "Córdoba");
    EXPECT_EQ(DatoDeClave("TA_ESTADOS", "XX", "DESCRIPCION", "CODIGO"), "");
    EXPECT_EQ(DatoDeClave("TA_ESTADOS", "ZZ", "DESCRIPCION", "CODIGO"), "");
    EXPECT_EQ(DatoDeClave("TA_ESTADOS", "C'B", "DESCRIPCION", "CODIGO"), "");
}

} // namespace
