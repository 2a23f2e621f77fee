#!/bin/sh
# A second, independent encoder of protected-store entries, built from the
# openssl command-line tool alone, to check the C++ encoding against.
#
#   reference_entry.sh encode KEY_PASSWORD CIPHER_PASSWORD SALT_HEX KEY VALUE
#       prints the stored name and the stored value, one per line
#   reference_entry.sh decode KEY_PASSWORD CIPHER_PASSWORD SALT_HEX STORED_VALUE
#       prints the decrypted plain text (value followed by its digest)
set -eu
mode=$1 key_password=$2 cipher_password=$3 salt=$4

pbkdf2() {  # password length -> upper-case hex with colons
  openssl kdf -keylen "$2" -kdfopt digest:SHA1 -kdfopt pass:"$1" -kdfopt hexsalt:"$salt" \
    -kdfopt iter:1000 PBKDF2
}
md5() { printf '%s' "$1" | openssl dgst -md5 -r | cut -c1-32; }

name_salt=$(openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:"$key_password" \
  -kdfopt hexsalt:"$salt" -kdfopt iter:1000 -binary PBKDF2 | openssl base64 -A)
stream=$(pbkdf2 "$cipher_password" 48 | tr -d ':\n')
key=$(printf '%s' "$stream" | cut -c1-64)
iv=$(printf '%s' "$stream" | cut -c65-96)

case $mode in
  encode)
    md5 "$5$name_salt"
    printf '%s%s' "$6" "$(md5 "$6")" | openssl enc -aes-256-cbc -K "$key" -iv "$iv" -base64 -A
    echo
    ;;
  decode)
    printf '%s\n' "$5" | openssl enc -d -aes-256-cbc -K "$key" -iv "$iv" -base64 -A
    ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
