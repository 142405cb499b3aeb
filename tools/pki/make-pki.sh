#!/usr/bin/env bash
# Makes the test PKI with the openssl CLI. TEST KEYS ONLY: nothing here is ever a real certificate.
#   make-pki.sh OUT_DIR
# OUT_DIR receives (keys readable by the owner only):
#   ca.crt ca.key                          the test CA ("Trevix Test CA")
#   demo.{crt,key,pfx}                     EMPRESA DEMO LTDA:11222333000181 (ICP-Brasil style otherName entries)
#   demo-nocolon.{crt,key,pfx}             subject without colon; CNPJ only in the alternative-name extension
#   other.{crt,key,pfx}                    another company root: OUTRA EMPRESA SA:99888777000100
#   expired.{crt,key,pfx}                  the demo company, validity ended in 2020
#   cpf.{crt,key,pfx}                      a natural person (e-CPF): JOAO DA SILVA:11144477735
#   server.{crt,key}                       TLS server certificate for the SEFAZ stand-in (localhost, 127.0.0.1)
#   pfx-password                           password of every .pfx above
#   serials                                name=serial (upper-case hex) of each certificate
# Safe to run again: an existing complete OUT_DIR is left as it is.
set -euo pipefail
out="${1:?usage: make-pki.sh OUT_DIR}"
[ -f "$out/serials" ] && exit 0
mkdir -p "$out"
umask 077
cd "$out"
password="trevix-test"
printf '%s' "$password" >pfx-password

openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 3650 -sha256 \
    -subj "/C=BR/O=ICP-Brasil/OU=Trevix Testes/CN=Trevix Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

# The ICP-Brasil otherName entries: 2.16.76.1.3.4 holds birth date (8) + CPF (11) + more of the responsible person,
# 2.16.76.1.3.2 the responsible's name, 2.16.76.1.3.3 the CNPJ, 2.16.76.1.3.7 the INSS number.
pj_san() { # $1 = CNPJ
    echo "subjectAltName=otherName:2.16.76.1.3.4;UTF8:0101198011144477735000000000000000000000000000,otherName:2.16.76.1.3.2;UTF8:JOAO DA SILVA,otherName:2.16.76.1.3.3;UTF8:$1,otherName:2.16.76.1.3.7;UTF8:000000000000"
}
pf_san() { # $1 = CPF
    echo "subjectAltName=otherName:2.16.76.1.3.1;UTF8:01011980${1}00000000000000000000000000,otherName:2.16.76.1.3.6;UTF8:000000000000,otherName:2.16.76.1.3.5;UTF8:0000000000000000000"
}

cat >ca.cnf <<CNF
[ ca ]
default_ca = testca
[ testca ]
dir = .
database = ./index.txt
new_certs_dir = ./issued
serial = ./serial.txt
default_md = sha256
policy = any
copy_extensions = copy
unique_subject = no
[ any ]
countryName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied
CNF
mkdir -p issued
: >index.txt

# $1 name, $2 subject, $3 serial (hex), $4 extensions line, $5 start date, $6 end date (YYMMDDHHMMSSZ)
issue() {
    local name="$1" subj="$2" serial="$3" ext="$4" start="$5" end="$6"
    openssl req -new -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "$subj" \
        -addext "$ext" 2>/dev/null
    echo "$serial" >serial.txt
    cat >"$name.ext" <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
EXT
    openssl ca -batch -config ca.cnf -cert ca.crt -keyfile ca.key -in "$name.csr" -out "$name.crt" \
        -startdate "$start" -enddate "$end" -extfile "$name.ext" -notext >/dev/null 2>&1
    openssl pkcs12 -export -in "$name.crt" -inkey "$name.key" -out "$name.pfx" -name "$name" \
        -passout "pass:$password" 2>/dev/null
    echo "$name=$(openssl x509 -in "$name.crt" -noout -serial | cut -d= -f2 | tr a-f A-F)" >>serials.tmp
    rm -f "$name.csr" "$name.ext"
}

: >serials.tmp
issue demo "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DEMO LTDA:11222333000181" 1A2B3C4D5E6F0001 \
    "$(pj_san 11222333000181)" 250101000000Z 301231235959Z
issue demo-nocolon "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DEMO LTDA" 1A2B3C4D5E6F0002 \
    "$(pj_san 11222333000181)" 250101000000Z 301231235959Z
issue other "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=OUTRA EMPRESA SA:99888777000100" 1A2B3C4D5E6F0003 \
    "$(pj_san 99888777000100)" 250101000000Z 301231235959Z
issue expired "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DEMO LTDA:11222333000181" 1A2B3C4D5E6F0004 \
    "$(pj_san 11222333000181)" 190101000000Z 201231235959Z
issue cpf "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=JOAO DA SILVA:11144477735" 1A2B3C4D5E6F0005 \
    "$(pf_san 11144477735)" 250101000000Z 301231235959Z

# The stand-in's server certificate.
openssl req -new -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/C=BR/CN=localhost" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost,IP:127.0.0.1\n' >server.ext
openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -set_serial 0x5E0001 -days 3650 -sha256 \
    -extfile server.ext -out server.crt 2>/dev/null
rm -f server.csr server.ext
chmod 600 ./*.key ./*.pfx pfx-password
chmod 644 ./*.crt
mv serials.tmp serials
