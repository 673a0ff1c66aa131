# Real X displays for the window tests (sourced by scripts/test): a small
# pool of Xvfb servers, each with its own openbox window manager, stopped on
# every exit. The window tests run once more on them (label "x11"); ctest
# hands each test process a display of its own through its resource
# allocation, so two tests never fight over the active window or the
# keyboard focus of one display.
#
# `start_test_displays COUNT` starts COUNT displays (from :${ZELTO_DISPLAY_BASE:-140}
# up, skipping those in use) and writes ctest's resource file; its path is
# in $display_spec. `stop_test_displays` stops them all.

display_pids=()
display_dir=""
display_spec=""

stop_test_displays() {
  local pid
  for pid in "${display_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${display_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  display_pids=()
  if [ -n "$display_dir" ]; then
    rm -rf "$display_dir"
    display_dir=""
  fi
}

display_taken() {
  [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ]
}

# Waits (up to 30 s) until the X server of display :$1 answers.
display_answers() {
  local i
  for i in $(seq 1 300); do
    if xdpyinfo -display ":$1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits (up to 30 s) until a window manager runs on display :$1.
manager_answers() {
  local i
  for i in $(seq 1 300); do
    if DISPLAY=":$1" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

start_one_display() {
  local n="$1"
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$display_dir/xvfb-$n.log" 2>&1 &
  local xvfb=$!
  display_pids+=("$xvfb")
  if ! display_answers "$n"; then
    return 1
  fi
  DISPLAY=":$n" openbox --sm-disable >"$display_dir/openbox-$n.log" 2>&1 &
  display_pids+=("$!")
  manager_answers "$n"
}

start_test_displays() {
  local count="${1:-1}"
  for tool in Xvfb openbox xdpyinfo xprop; do
    command -v "$tool" >/dev/null || { echo "scripts/test: $tool is missing (packages xvfb, openbox, x11-utils)" >&2; exit 1; }
  done
  display_dir="$(mktemp -d "${TMPDIR:-/tmp}/zelto-x11.XXXXXX")"
  local n="${ZELTO_DISPLAY_BASE:-140}" started=() tries=0
  while [ ${#started[@]} -lt "$count" ] && [ "$tries" -lt $(( count + 40 )) ]; do
    tries=$(( tries + 1 ))
    if ! display_taken "$n"; then
      if start_one_display "$n"; then
        started+=("$n")
      else
        cat "$display_dir/xvfb-$n.log" "$display_dir/openbox-$n.log" >&2 2>/dev/null || true
      fi
    fi
    n=$(( n + 1 ))
  done
  if [ ${#started[@]} -lt "$count" ]; then
    echo "scripts/test: only ${#started[@]} of $count X displays started" >&2
    exit 1
  fi
  display_spec="$display_dir/resources.json"
  {
    printf '{"version":{"major":1,"minor":0},"local":[{"display":['
    local first=1 d
    for d in "${started[@]}"; do
      [ "$first" -eq 1 ] || printf ','
      printf '{"id":"%s","slots":1}' "$d"
      first=0
    done
    printf ']}]}\n'
  } >"$display_spec"
  echo "X test displays: ${started[*]/#/:}"
}
