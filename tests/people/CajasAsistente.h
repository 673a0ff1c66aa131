#pragma once

// Indexes of the attendees window's boxes (txtFields) the tests type into.
enum CajaAsistente {
    Nombre = 0,
    Domicilio = 1,
    Localidad = 2,
    Provincia = 3,
    CPostal = 4,
    Telefono = 5,
    Fax = 6,
    Celular = 7,
    Email = 8,
    Notas = 10,
    Empresa = 15
};
