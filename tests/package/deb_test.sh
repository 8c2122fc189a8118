#!/bin/bash
# The Debian package of the terminal front end: its control fields, exactly its
# files, the program and manual page as installed from it, and lintian's view.
# Usage: deb_test.sh PACKAGES VERSION SUMMARY SOURCE_DIR
set -u
. "$(dirname "$0")/checks.sh"
packages=$1 version=$2 summary=$3 source=$4
deb=$packages/quorvane-cli_${version}_$(dpkg --print-architecture).deb
need "$deb"

check "Package" "$(dpkg-deb -f "$deb" Package)" quorvane-cli
check "Architecture" "$(dpkg-deb -f "$deb" Architecture)" "$(dpkg --print-architecture)"
check "Section" "$(dpkg-deb -f "$deb" Section)" math
check "the description's first line" "$(dpkg-deb -f "$deb" Description | head -n 1)" "$summary"
# dpkg-shlibdeps names the libraries the program links, with their versions.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6; do
    check "Depends: $library with a version" \
        "$(tr ',' '\n' <<<"$depends" | awk -v want="$library (>= " 'index($1 " " $2 " ", want) == 1' | wc -l)" 1
done

check "the files" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)" "$(sort <<'LIST'
./usr/bin/quorvane-cli
./usr/share/bash-completion/completions/quorvane-cli
./usr/share/doc/quorvane-cli/changelog.gz
./usr/share/doc/quorvane-cli/copyright
./usr/share/doc/quorvane/LICENSE
./usr/share/doc/quorvane/README.md
./usr/share/lintian/overrides/quorvane-cli
./usr/share/man/man1/quorvane-cli.1.gz
LIST
)"

root=$scratch/root
dpkg -x "$deb" "$root"
check "the installed quorvane-cli makes a table" "$("$root/usr/bin/quorvane-cli" a and b)" \
    "$(printf 'A B Result\nF F F\nT F F\nF T F\nT T T')"
check "the installed README" "$(cmp "$root/usr/share/doc/quorvane/README.md" "$source/README.md" 2>&1)" ""
check "the installed LICENSE" "$(cmp "$root/usr/share/doc/quorvane/LICENSE" "$source/LICENSE" 2>&1)" ""
check "the copyright file names the holder of the licence" \
    "$(grep '^Copyright: ' "$root/usr/share/doc/quorvane-cli/copyright")" \
    "$(sed -n 's/^Copyright (c) /Copyright: /p' "$source/LICENSE")"
check "the changelog is for this package" \
    "$(zcat "$root/usr/share/doc/quorvane-cli/changelog.gz" | head -n 1 | cut -d' ' -f1)" quorvane-cli
page=$root/usr/share/man/man1/quorvane-cli.1.gz
check "groff's warnings on the manual page" "$(zcat "$page" | groff -ww -man -Tutf8 -z 2>&1)" ""
check "mandoc's lint of the manual page" "$(zcat "$page" | mandoc -T lint 2>&1)" ""
check "the completion is bash" "$(bash -n "$root/usr/share/bash-completion/completions/quorvane-cli" 2>&1)" ""

# lintian: no error and no warning; its notes are shown for the record.
# Whether the binary holds "characte" as a word of its own depends on how
# the compiler lays out the bytes of "Invalid character: ", so the override
# for it may find nothing to override: that one mismatch is no fault.
lintian --pedantic -I -E "$deb" >"$scratch/lintian" 2>"$scratch/lintian-errors"
sed 's/^/lintian: /' "$scratch/lintian"
check "lintian's errors and warnings" \
    "$(grep -E '^[EW]: ' "$scratch/lintian" | grep -v 'mismatched-override spelling-error-in-binary characte character ')$(grep -v 'root privileges' "$scratch/lintian-errors")" ""
finish
