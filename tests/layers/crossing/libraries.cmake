# A small stack of layers for the include check's own test: gate keeps hidden
# for itself, top reaches low only through gate's public link.
zelto_library(zelto_low    src/low)
zelto_library(zelto_hidden src/hidden zelto_low SQLite::SQLite3)
zelto_library(zelto_gate   src/gate   zelto_low PRIVATE zelto_hidden)
zelto_library(zelto_top    "src/top" zelto_gate)
