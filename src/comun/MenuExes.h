#pragma once

#include <QString>

// Starts a sibling program of the product line named by an option key
// "shell:<program>[ more command-line text]", handing it the run's connection
// values, logged user and cash box in the start-up parameter string.
// IdTarea receives the started program's task number (left as it was when
// nothing started); "Opcion no Implementada!" is shown when none started.
void MenuExes(const QString& Opcion, const QString& ParametroAdicional, long& IdTarea);
