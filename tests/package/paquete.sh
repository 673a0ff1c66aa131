#!/usr/bin/env bash
# The Debian package as a user gets it: made with cpack from the build,
# checked (contents, dependencies, desktop entry, metainfo, lintian),
# unpacked into a scratch root and, with that root's /usr mounted read-only,
# run by a new user with a fresh home: the program started from the desktop
# entry's command on a real X display and, with real keys and clicks through
# the login dialog alone, taken to the companies window of a new
# demonstration database; then --version and --help, zelto-sql and
# zelto --importar on that database. Every file written must land in that
# user's folders.
#
#   paquete.sh BUILD_FOLDER VERSION
#
# The display is the one ctest allots (CTEST_RESOURCE_GROUP_0_DISPLAY, as
# scripts/test hands them out), else an Xvfb of its own. The part run as
# another user needs root (to make the user and the read-only mount);
# without it the test ends as skipped (77) after the checks.
set -euo pipefail
build="$1" version="$2"
# A user of this run alone: what it wrote under /tmp is this run's, whatever
# other runs or users write there meanwhile.
user="zelto-p$$"
fail() { echo "FALLO: $*" >&2; exit 1; }

scratch="$(mktemp -d /tmp/zelto-paquete.XXXXXX)"
own_x=()
cleanup() {
  local pid
  for pid in "${own_x[@]}"; do kill "$pid" 2>/dev/null || true; done
  if id "$user" >/dev/null 2>&1; then userdel "$user" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"

# ---- The package and its checks ---------------------------------------------
cpack -G DEB -B "$scratch/deb" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack no hizo el paquete"; }
deb="$scratch/deb/zelto_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "falta $deb"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in usr/bin/zelto usr/bin/zelto-sql usr/bin/zelto-gendata \
         usr/share/zelto/db/schema.sql usr/share/zelto/db/demo.sql usr/share/zelto/msclick.WAV \
         usr/share/zelto/imagenes/zurezevire.wmf usr/share/applications/org.zelto.Zelto.desktop \
         usr/share/metainfo/org.zelto.zelto.metainfo.xml usr/share/icons/hicolor/scalable/apps/zelto.svg \
         usr/share/icons/hicolor/16x16/apps/zelto.png usr/share/icons/hicolor/48x48/apps/zelto.png \
         usr/share/icons/hicolor/256x256/apps/zelto.png usr/share/man/man1/zelto.1.gz \
         usr/share/man/man1/zelto-sql.1.gz usr/share/man/man1/zelto-gendata.1.gz \
         usr/share/doc/zelto/copyright usr/share/doc/zelto/primeros-pasos.md; do
  grep -qx "./$f" <<<"$contents" || fail "el paquete no tiene /$f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libsqlite3-0 libodbc2 libc6; do
  grep -q "$lib" <<<"$depends" || fail "las dependencias no nombran $lib: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.zelto.Zelto.desktop" || fail "entrada de escritorio no válida"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.zelto.zelto.metainfo.xml" >"$scratch/as.log" 2>&1 ||
  { cat "$scratch/as.log"; fail "metainfo no válida"; }
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
  if grep -q '^E:' "$scratch/lintian.log"; then cat "$scratch/lintian.log"; fail "lintian encontró errores"; fi
fi
for page in zelto zelto-sql zelto-gendata; do
  man -l "$root/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$scratch/man.log" || fail "man $page: $(cat "$scratch/man.log")"
  if [ -s "$scratch/man.log" ]; then cat "$scratch/man.log"; fail "man $page avisa problemas"; fi
done

if [ "$(id -u)" -ne 0 ]; then
  echo "Se omite la prueba como otro usuario: hace falta ser root para crear el usuario $user y montar /usr de solo lectura"
  exit 77
fi

# ---- The display ----------------------------------------------------------------
display=""
if [[ "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" =~ id:([0-9]+) ]]; then
  display=":${BASH_REMATCH[1]}"
elif command -v Xvfb >/dev/null; then
  Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  own_x+=("$!")
  for _ in $(seq 300); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  [ -s "$scratch/display" ] || fail "Xvfb no arrancó: $(cat "$scratch/xvfb.log")"
  display=":$(head -1 "$scratch/display")"
  if command -v openbox >/dev/null; then
    DISPLAY="$display" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    own_x+=("$!")
  fi
else
  fail "no hay pantalla X: ni una asignada por ctest ni Xvfb"
fi
command -v xdotool >/dev/null || fail "falta xdotool"

# ---- As a new user, with the package's /usr read-only -------------------------
if id "$user" >/dev/null 2>&1; then userdel "$user" 2>/dev/null || true; fi
# Other runs may hold the lock of the user database for a moment.
for _ in $(seq 50); do
  useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>"$scratch/useradd.log" && break
  sleep 0.2
done
id "$user" >/dev/null 2>&1 || fail "no se pudo crear el usuario $user: $(cat "$scratch/useradd.log")"
home="$scratch/home"
mkdir -p "$home/importar" "$home/tmp" "$home/run"
printf 'Ferias,x,101\r\nVidrios,y,102\r\n' >"$home/importar/Actividades.txt"
chmod 700 "$home/run"
chown -R "$user:" "$home"
marker="$scratch/antes"
touch "$marker"
sleep 1   # file times of a second's grain: what is written later is newer

exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.zelto.Zelto.desktop")"
cat >"$scratch/como-usuario.sh" <<'USER'
set -euo pipefail
fail() { echo "FALLO: $*" >&2; exit 1; }
version="$1" exec_line="$2"
share="$(dirname "$(command -v zelto)")/../share/zelto"

# The first start, as the desktop menu starts it: no configuration, no
# parameter string. The login dialog proposes the demo file in the data
# folder; Enter accepts it, Enter again answers Yes to making it with the
# demonstration data; a click on "Empresas" opens the companies window, and
# a double click on its title maximises it, which the main window's title
# then shows.
pid=""
stop() { [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }; }
trap stop EXIT
window() { # the visible window whose whole title is $1, waited for up to 60 s
  local w i
  for i in $(seq 600); do
    w="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)" && [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "el programa terminó esperando la ventana \"$1\""
    sleep 0.1
  done
  fail "no apareció la ventana \"$1\""
}
$exec_line >"$HOME/tmp/zelto.out" 2>&1 &
pid=$!
w="$(window 'Control de Acceso')"
xdotool windowactivate --sync "$w" key --clearmodifiers Return
w="$(window 'Nueva base de datos')"
xdotool windowactivate --sync "$w" key --clearmodifiers Return
main="$(window 'Menu Principal')"
xdotool windowactivate --sync "$main"
reached=""
for _ in $(seq 120); do
  # The "Empresas" button, then the title bar of the window it opens.
  xdotool mousemove --window "$main" 58 54 click 1
  sleep 0.25
  xdotool mousemove --window "$main" 200 130 click --repeat 2 --delay 80 1
  sleep 0.25
  if [ "$(xdotool getwindowname "$main")" = "Menu Principal - [EMPRESAS]" ]; then reached=yes; break; fi
  kill -0 "$pid" 2>/dev/null || fail "el programa terminó: $(cat "$HOME/tmp/zelto.out")"
done
[ -n "$reached" ] || fail "no se llegó a la ventana de empresas: $(xdotool getwindowname "$main")"
stop
db="$HOME/.local/share/zelto/zelto.db"
[ -f "$db" ] || fail "no está la base creada en $db"
grep -qx 'Usuario=admin' "$HOME/.config/zelto/UltimoAcceso.ini" || fail "no se recordó el último acceso"
grep -qi 'password\|clave' "$HOME/.config/zelto/UltimoAcceso.ini" && fail "se guardó la contraseña"

[ "$(zelto --version)" = "zelto $version" ] || fail "zelto --version: $(zelto --version)"
zelto --help | grep -q '^Uso: zelto' || fail "zelto --help"
status=0; DISPLAY= zelto --ayuda >"$HOME/tmp/ayuda.out" 2>"$HOME/tmp/ayuda.err" || status=$?
[ "$status" -eq 2 ] && grep -q 'opción desconocida: --ayuda' "$HOME/tmp/ayuda.err" && grep -q '^Uso: zelto' "$HOME/tmp/ayuda.err" ||
  fail "zelto --ayuda: estado $status, $(cat "$HOME/tmp/ayuda.err")"
[ "$(zelto-sql --version)" = "zelto-sql $version" ] || fail "zelto-sql --version"
[ "$(zelto-gendata --version)" = "zelto-gendata $version" ] || fail "zelto-gendata --version"
touch /usr/bin/zelto-escrito 2>/dev/null && fail "/usr se puede escribir"

zelto-sql --create "$HOME/tmp/vacia.db" <"$share/db/schema.sql" >"$HOME/tmp/sql.log" 2>&1 ||
  { cat "$HOME/tmp/sql.log"; fail "zelto-sql no cargó el esquema"; }
if grep -q '^ERROR' "$HOME/tmp/sql.log"; then grep '^ERROR' "$HOME/tmp/sql.log" | head; fail "errores al cargar el esquema"; fi
zelto-sql "$db" --verificar >/dev/null || fail "zelto-sql --verificar"

params="@Server=sqlite;@DbName=$db;@Usuario=admin;@Password="
echo "$params" | zelto --importar "$HOME/importar" - >"$HOME/tmp/imp.out" 2>"$HOME/tmp/imp.err" ||
  { cat "$HOME/tmp/imp.out" "$HOME/tmp/imp.err"; fail "zelto --importar"; }
grep -qx 'Actividades.txt: 2 guardados, 0 rechazados' "$HOME/tmp/imp.out" || { cat "$HOME/tmp/imp.out"; fail "importación"; }
grep -q "^Copia de la base de datos antes de importar: $db.copia-" "$HOME/tmp/imp.err" ||
  { cat "$HOME/tmp/imp.err"; fail "sin aviso de la copia"; }
USER

unshare -m bash -c '
  set -e
  mount --bind "$1/usr" "$1/usr"
  mount -o remount,bind,ro "$1/usr"
  shift
  exec runuser -u "$@"
' _ "$root" "$user" -- env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" TMPDIR="$home/tmp" \
  XDG_RUNTIME_DIR="$home/run" DISPLAY="$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
  bash "$scratch/como-usuario.sh" "$version" "$exec_line"

# ---- Where the files went ------------------------------------------------------
changed="$(find "$root" -newer "$marker" -print)"
[ -z "$changed" ] || fail "se escribió en la instalación: $changed"
elsewhere="$(find /tmp /var/tmp /dev/shm -xdev -user "$user" -not -path "$scratch/*" -print 2>/dev/null || true)"
[ -z "$elsewhere" ] || fail "se escribió fuera de las carpetas del usuario: $elsewhere"
copies=("$home"/.local/share/zelto/zelto.db.copia-*.db)
[ -f "${copies[0]}" ] || fail "no está la copia previa a la importación junto a la base"
echo "Paquete $(basename "$deb") instalado y usado por $user; archivos escritos:"
find "$home" -newer "$marker" -type f -printf '  %P\n' | sort
