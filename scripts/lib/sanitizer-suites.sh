# The test suites CI runs under the address and undefined-behaviour
# sanitizers (sourced by scripts/test and scripts/test-sanitizers): the
# platform layers, the data layer and the import.
# - sanitized_suites: built and run in the sanitizer build (--subset).
# - sanitized_only_suites: of those, the ones CI builds and runs there
#   alone, not a second time in the release build: they have no run on X
#   displays, and the sanitizers check everything the release run would.
# - unsanitized_tests: tests of those suites that start the whole program
#   (zelto --importar); the sanitizer subset does not build the program's
#   windows for them, and the release run has them.
sanitized_suites=(variant tsql ado db odbc data import)
sanitized_only_suites=(variant tsql ado db odbc)
unsanitized_tests='^import\.(server\.)?(ComandoImportacion|ServidorPerdido)\.'
