#!/usr/bin/env bash
# The Debian package as a user gets it: made with cpack from the build,
# checked (contents, dependencies, desktop entry, metainfo, lintian),
# unpacked into a scratch root and, with that root's /usr mounted read-only,
# run by an ordinary user: --version and --help, zelto-sql on a new file,
# zelto --importar on a small folder, and the start-up from the desktop
# entry's command. Every file written must land in that user's folders.
#
#   paquete.sh BUILD_FOLDER VERSION
#
# The part run as another user needs root (to make the user and the
# read-only mount); without it the test ends as skipped (77) after the checks.
set -euo pipefail
build="$1" version="$2"
user=zelto-prueba
fail() { echo "FALLO: $*" >&2; exit 1; }

scratch="$(mktemp -d /tmp/zelto-paquete.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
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
         usr/share/doc/zelto/copyright; do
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

# ---- As an ordinary user, with the package's /usr read-only -----------------
id "$user" >/dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
home="$scratch/home"
mkdir -p "$home/importar" "$home/datos" "$home/tmp" "$home/run"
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

[ "$(zelto --version)" = "zelto $version" ] || fail "zelto --version: $(zelto --version)"
zelto --help | grep -q '^Uso: zelto' || fail "zelto --help"
[ "$(zelto-sql --version)" = "zelto-sql $version" ] || fail "zelto-sql --version"
[ "$(zelto-gendata --version)" = "zelto-gendata $version" ] || fail "zelto-gendata --version"
touch /usr/bin/zelto-escrito 2>/dev/null && fail "/usr se puede escribir"

db="$HOME/datos/prueba.db"
cat "$share/db/schema.sql" "$share/db/demo.sql" | zelto-sql --create "$db" >"$HOME/tmp/sql.log" 2>&1 ||
  { cat "$HOME/tmp/sql.log"; fail "zelto-sql no cargó la base"; }
if grep -q '^ERROR' "$HOME/tmp/sql.log"; then grep '^ERROR' "$HOME/tmp/sql.log" | head; fail "errores al cargar la base"; fi
zelto-sql "$db" --verificar >/dev/null || fail "zelto-sql --verificar"

params="@Server=sqlite;@DbName=$db;@Usuario=admin;@Password="
echo "$params" | zelto --importar "$HOME/importar" - >"$HOME/tmp/imp.out" 2>"$HOME/tmp/imp.err" ||
  { cat "$HOME/tmp/imp.out" "$HOME/tmp/imp.err"; fail "zelto --importar"; }
grep -qx 'Actividades.txt: 2 guardados, 0 rechazados' "$HOME/tmp/imp.out" || { cat "$HOME/tmp/imp.out"; fail "importación"; }
grep -q "^Copia de la base de datos antes de importar: $db.copia-" "$HOME/tmp/imp.err" ||
  { cat "$HOME/tmp/imp.err"; fail "sin aviso de la copia"; }

# The start-up as the desktop entry starts it, the parameter string from the
# environment: it writes the look-up masks into the user's data folder.
ZELTO_PARAMETROS="$params" $exec_line &
pid=$!
for _ in $(seq 600); do
  [ -s "$HOME/.local/share/zelto/consultas.vmd" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$HOME/.local/share/zelto/consultas.vmd" ] || fail "el inicio no escribió consultas.vmd en la carpeta del usuario"
USER

unshare -m bash -c '
  set -e
  mount --bind "$1/usr" "$1/usr"
  mount -o remount,bind,ro "$1/usr"
  shift
  exec runuser -u "$@"
' _ "$root" "$user" -- env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" TMPDIR="$home/tmp" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
  bash "$scratch/como-usuario.sh" "$version" "$exec_line"

# ---- Where the files went ------------------------------------------------------
changed="$(find "$root" -newer "$marker" -print)"
[ -z "$changed" ] || fail "se escribió en la instalación: $changed"
elsewhere="$(find /tmp /var/tmp /dev/shm -xdev -user "$user" -not -path "$scratch/*" -print 2>/dev/null || true)"
[ -z "$elsewhere" ] || fail "se escribió fuera de las carpetas del usuario: $elsewhere"
copies=("$home"/datos/prueba.db.copia-*.db)
[ -f "${copies[0]}" ] || fail "no está la copia previa a la importación junto a la base"
echo "Paquete $(basename "$deb") instalado y usado por $user; archivos escritos:"
find "$home" -newer "$marker" -type f -printf '  %P\n' | sort
