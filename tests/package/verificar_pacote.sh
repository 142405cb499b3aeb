#!/usr/bin/env bash
# The Debian package as an administrator gets it: packed from the programs already built, unpacked
# into a scratch root (dpkg-deb -x, no installation on this machine), its contents checked and its
# programs run from there: fxnfe with the packaged schemas, trevix-autosend --once against a demo
# database, the SEFAZ stand-in and an SMTP sink (the autosend test's installation).
# Usage: verificar_pacote.sh BUILD_DIR AUTOSEND_TEST_BINARY
set -euo pipefail
BUILD="$1"
TESTE_AUTOSEND="$2"
SRC="${TREVIX_SOURCE_DIR:?}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

falha() {
    echo "FALHA: $*" >&2
    exit 1
}

(cd "$BUILD" && cpack -G DEB -B "$tmp/pacote" >"$tmp/cpack.log" 2>&1) || {
    cat "$tmp/cpack.log" >&2
    falha "cpack"
}
deb="$(ls "$tmp"/pacote/trevix_*_*.deb)"
dpkg-deb -x "$deb" "$tmp/raiz"
raiz="$tmp/raiz"

for f in usr/bin/trevix usr/bin/trevix-autosend usr/bin/fxnfe usr/lib/trevix/libVaskelmDLL.so \
         usr/lib/trevix/fxnfe-validacao usr/lib/trevix/fxnfe-xml usr/lib/trevix/fxnfe-assinatura \
         usr/lib/trevix/fxnfe-completo \
         usr/lib/trevix/Schemas/NFe/nfe_v4.00.xsd usr/lib/trevix/Schemas/NFe/procNFe_v4.00.xsd \
         usr/share/trevix/FxNFeServicos.ini usr/share/applications/trevix.desktop \
         usr/share/icons/hicolor/scalable/apps/trevix.svg usr/lib/systemd/system/trevix-autosend.service \
         etc/trevix/trevix.conf etc/trevix/autosend.env; do
    [ -e "$raiz/$f" ] || falha "o pacote não tem $f"
done
# The window finds the system-wide settings beside itself.
[ "$(readlink "$raiz/usr/lib/trevix/trevix.conf")" = /etc/trevix/trevix.conf ] || falha "trevix.conf"
# The service's settings are the administrator's (kept on upgrade), and the unit is never enabled
# by the package.
dpkg-deb -e "$deb" "$tmp/controle"
grep -qx /etc/trevix/autosend.env "$tmp/controle/conffiles" || falha "conffiles"
! grep -q "systemctl enable" "$tmp/controle/postinst" || falha "o pacote ativa o serviço"
grep -q "^ExecStart=/usr/bin/trevix-autosend " "$raiz/usr/lib/systemd/system/trevix-autosend.service" ||
    falha "ExecStart"
dpkg-deb -f "$deb" Depends | grep -q "libqt6core6" || falha "dependências"
# Nothing of the build tree leaks into the programs.
if readelf -d "$raiz/usr/lib/trevix/trevix-autosend" | grep -Eq "RPATH|RUNPATH"; then
    falha "RPATH no executável instalado"
fi

ajuda="$("$raiz/usr/bin/fxnfe" --help)" || falha "fxnfe --help"
grep -q "validate" <<<"$ajuda" || falha "fxnfe --help: $ajuda"
# A document that breaks the schema is refused for its content (exit 1), not for missing schemas
# (exit 2): the packaged schema set is the one read.
set +e
saida="$("$raiz/usr/bin/fxnfe" validate "$SRC/tests/engine_security/fixtures/nfe.xml" 2>&1)"
codigo=$?
set -e
[ "$codigo" -eq 1 ] && grep -q "Missing child element" <<<"$saida" || falha "fxnfe validate: $saida"
# The signing commands live in a program of their own beside it.
set +e
saida="$("$raiz/usr/bin/fxnfe" sign 2>&1)"
codigo=$?
set -e
[ "$codigo" -eq 2 ] && grep -q "Uso: fxnfe sign" <<<"$saida" || falha "fxnfe sign: $saida"

TREVIX_AUTOSEND="$raiz/usr/bin/trevix-autosend" "$TESTE_AUTOSEND" umaVez
echo "pacote $(basename "$deb") verificado"
