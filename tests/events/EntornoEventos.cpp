// The forms' fixture is compiled here as well, so these tests share it.
#include "forms/EntornoFormularios.cpp"
