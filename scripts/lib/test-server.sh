# A throwaway PostgreSQL 15 cluster for the tests (sourced by scripts/test
# and scripts/test-sanitizers): trust authentication, superuser "zelto",
# only on 127.0.0.1 at a free port, stopped and removed on every exit.
# `start_test_server` exports ZELTO_TEST_SERVER=pg:127.0.0.1:PORT unless it
# is already set, in which case that server is used and none is started.

pgbin="${ZELTO_PG_BIN:-/usr/lib/postgresql/15/bin}"
cluster=""

stop_cluster() {
  if [ -n "$cluster" ]; then
    as_cluster_owner "$pgbin/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null 2>&1 ||
      as_cluster_owner "$pgbin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cluster"
    cluster=""
  fi
}

# PostgreSQL refuses to run as root: as root the cluster belongs to "postgres".
as_cluster_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_cluster() {
  for tool in initdb pg_ctl psql; do
    [ -x "$pgbin/$tool" ] || { echo "scripts/test: $pgbin/$tool is missing (package postgresql)" >&2; exit 1; }
  done
  cluster="$(mktemp -d "${TMPDIR:-/tmp}/zelto-pg.XXXXXX")"
  chmod 755 "$cluster"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$cluster"
  if ! as_cluster_owner "$pgbin/initdb" -D "$cluster/data" -U zelto --auth=trust -E UTF8 \
       --locale=C.UTF-8 --no-sync >"$cluster/initdb.log" 2>&1; then
    cat "$cluster/initdb.log" >&2
    echo "scripts/test: initdb failed" >&2
    exit 1
  fi
  local attempt port
  for attempt in 1 2 3 4 5; do
    port=$(( 20000 + RANDOM % 40000 ))
    port_free "$port" || continue
    if as_cluster_owner "$pgbin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
         -o "-p $port -k $cluster -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
         start >/dev/null 2>&1; then
      if "$pgbin/psql" -h 127.0.0.1 -p "$port" -U zelto -d postgres -Atqc "SELECT 1" >/dev/null 2>&1; then
        export ZELTO_TEST_SERVER="pg:127.0.0.1:$port"
        echo "PostgreSQL test server: $ZELTO_TEST_SERVER"
        return
      fi
      as_cluster_owner "$pgbin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
    fi
  done
  [ -f "$cluster/server.log" ] && cat "$cluster/server.log" >&2
  echo "scripts/test: the PostgreSQL test server did not start" >&2
  exit 1
}

start_test_server() {
  trap stop_cluster EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  [ -n "${ZELTO_TEST_SERVER:-}" ] || start_cluster
}
