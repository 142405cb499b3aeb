#!/usr/bin/env bash
# Makes a SoftHSM2 token holding an A3-style certificate of the demo company. TEST KEYS ONLY.
#   make-token.sh DIR PKI_DIR [IMPORT_NAME]
# DIR receives softhsm2.conf (point SOFTHSM2_CONF at it) and the token's files. The token is labelled
# "Token Trevix", its user PIN is 123456 and its SO PIN 87654321.
# Without IMPORT_NAME the RSA key is generated ON the token (sensitive, not extractable, never seen
# by anyone) and the test CA of PKI_DIR (tools/pki/make-pki.sh) issues the certificate for its public
# half, serial 1A2B3C4D5E6F00A3. With IMPORT_NAME the key and certificate PKI_DIR/NAME.{key,crt} are
# written onto the token instead, so that the same key exists as a file (signatures can be compared).
# Writes the certificate's serial to DIR/serial.
set -euo pipefail
dir="${1:?usage: make-token.sh DIR PKI_DIR [IMPORT_NAME]}"
pki="${2:?usage: make-token.sh DIR PKI_DIR [IMPORT_NAME]}"
import="${3:-}"
module=/usr/lib/softhsm/libsofthsm2.so
pin=123456
umask 077
mkdir -p "$dir/tokens"
dir="$(cd "$dir" && pwd)"
cat >"$dir/softhsm2.conf" <<CONF
directories.tokendir = $dir/tokens
objectstore.backend = file
log.level = ERROR
slots.removable = false
CONF
export SOFTHSM2_CONF="$dir/softhsm2.conf"
softhsm2-util --init-token --free --label "Token Trevix" --so-pin 87654321 --pin "$pin" >/dev/null
p11() { pkcs11-tool --module "$module" --token-label "Token Trevix" --login --pin "$pin" "$@" >/dev/null 2>&1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -n "$import" ]; then
    openssl pkey -in "$pki/$import.key" -outform DER -out "$work/key.der"
    p11 --write-object "$work/key.der" --type privkey --id 01 --label "$import" --usage-sign
    openssl x509 -in "$pki/$import.crt" -outform DER -out "$work/cert.der"
else
    p11 --keypairgen --key-type rsa:2048 --id 01 --label "chave A3" --usage-sign --sensitive --private
    p11 --read-object --type pubkey --id 01 --output-file "$work/pub.der"
    openssl pkey -pubin -inform DER -in "$work/pub.der" -out "$work/pub.pem"
    # The request only carries the subject; the certificate gets the token's public key.
    openssl req -new -newkey rsa:2048 -nodes -keyout "$work/throwaway.key" -out "$work/req.csr" \
        -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A3/CN=EMPRESA DEMO LTDA:11222333000181" 2>/dev/null
    cat >"$work/ext" <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
subjectAltName=otherName:2.16.76.1.3.4;UTF8:0101198011144477735000000000000000000000000000,otherName:2.16.76.1.3.2;UTF8:JOAO DA SILVA,otherName:2.16.76.1.3.3;UTF8:11222333000181,otherName:2.16.76.1.3.7;UTF8:000000000000
EXT
    openssl x509 -req -in "$work/req.csr" -CA "$pki/ca.crt" -CAkey "$pki/ca.key" \
        -force_pubkey "$work/pub.pem" -set_serial 0x1A2B3C4D5E6F00A3 -days 1825 -sha256 \
        -extfile "$work/ext" -outform DER -out "$work/cert.der" 2>/dev/null
fi
p11 --write-object "$work/cert.der" --type cert --id 01 --label "EMPRESA DEMO LTDA"
openssl x509 -inform DER -in "$work/cert.der" -noout -serial | cut -d= -f2 | tr a-f A-F >"$dir/serial"
