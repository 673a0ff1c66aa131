// The one file of a precompiled header's own target (zelto_precompile,
// cmake/Zelto.cmake): the header is compiled for it and reused by the rest.
