#!/usr/bin/env bash
# Installs those Debian packages of packages.txt that are missing. It never removes a package.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "vialto: $*" >&2
    exit 1
}

installed() {
    [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) =~ (^|$'\n')installed ]]
}

if ! command -v dpkg-query >/dev/null; then
    echo "vialto: this is not Debian, so the packages of packages.txt are taken to be installed" >&2
    exit 0
fi

missing=()
for package in $(sed 's/#.*//' "$root/packages.txt"); do
    installed "$package" || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

if [[ " ${missing[*]} " == *" libboost1.81-dev "* ]] && installed libboost1.74-dev; then
    fail "libboost1.81-dev is needed, but it cannot be installed beside Debian's default Boost (libboost1.74-dev)." \
        "Nothing was changed. If you can do without the older one, run 'sudo apt-get install libboost1.81-dev'," \
        "which replaces it, and try again."
fi

apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if ((EUID != 0)); then
    command -v sudo >/dev/null || fail "as root, run: apt-get install ${missing[*]}"
    apt=(sudo "${apt[@]}")
fi

echo "Installing ${missing[*]}" >&2
# One unreachable source must not stop the installation: the others may have all that is needed.
"${apt[@]}" update </dev/null >&2 || true
"${apt[@]}" install --yes --no-install-recommends --no-remove "${missing[@]}" </dev/null >&2 ||
    fail "could not install ${missing[*]}"
