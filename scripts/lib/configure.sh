# Configures a build folder with Ninja (sourced by scripts/build and
# scripts/test-sanitizers): Ninja compiles a library's files while the
# libraries below it are still being linked, where Make builds one library
# after another and leaves cores idle at each one's precompiled header.
# A folder configured earlier with another generator is made anew.
# Usage: configure_build DIR CMAKE_ARGS...
configure_build() {
  local dir="$1"
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
}
