#pragma once

// Indexes of the events window's boxes (txtFields) the tests type into.
enum CajaEvento {
    Nombre = 0,
    Lugar = 1,
    Fecha = 2,
    Hasta = 3,
    Convocante = 4,
    Organizador = 5,
    FechaArmado = 6,
    HoraArmado = 8,
    AlturaMax = 10
};
