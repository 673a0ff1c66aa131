# How many compilers and how many tests run at once (sourced by scripts/test
# and scripts/test-sanitizers). ZELTO_JOBS sets the compilers, all cores by
# default. A test spends most of its time waiting (for the server, for a
# window's event, for a program it started), so more tests run at once than
# there are cores: four per compiler, at most sixteen; ZELTO_TEST_JOBS sets
# the number instead.
jobs="${ZELTO_JOBS:-$(nproc)}"
test_jobs="${ZELTO_TEST_JOBS:-$(( jobs * 4 < 16 ? jobs * 4 : 16 ))}"
