#!/bin/bash
# One version everywhere: the project's version, VERSION (1.0.0) and QUAD
# (1.0.0.0), is the one that every package of the build shows, in its file
# name, in its own data, and in the programs it holds.
# Usage: version_test.sh VERSION QUAD unix PACKAGES
#        version_test.sh VERSION QUAD windows PACKAGES WINDRES
set -u
. "$(dirname "$0")/checks.sh"
version=$1 quad=$2 kind=$3 packages=$4

# The version resource of a Windows program, as the resource compiler reads it
# back: "FILEVERSION 1, 0, 0, 0" and "ProductVersion", "1.0.0.0" and the like.
resource() {
    "$windres" -i "$1" -J coff -O rc | sed -n -e 's/^ *\(FILEVERSION\|PRODUCTVERSION\) \(.*\)$/\1 \2/p' \
        -e 's/^ *VALUE "\(FileVersion\|ProductVersion\)", "\(.*\)"$/\1 \2/p'
}

if [ "$kind" = unix ]; then
    deb=$packages/quorvane-cli_${version}_$(dpkg --print-architecture).deb
    need "$deb"
    check "the .deb's Version" "$(dpkg-deb -f "$deb" Version)" "$version"
    dpkg -x "$deb" "$scratch"
    check "quorvane-cli --version" "$("$scratch/usr/bin/quorvane-cli" --version)" "quorvane-cli $version"
    check "the manual page's source" \
        "$(zcat "$scratch/usr/share/man/man1/quorvane-cli.1.gz" | sed -n 's/^\.TH .* "\(Quorvane [^"]*\)" .*/\1/p')" \
        "Quorvane $version"
    check "the changelog's version" \
        "$(zcat "$scratch/usr/share/doc/quorvane-cli/changelog.gz" | head -n 1 | cut -d' ' -f2)" "($version)"
else
    windres=$5
    zip=$packages/quorvane-$version-win64.zip setup=$packages/quorvane-$version-setup.exe
    need "$zip"
    need "$setup"
    (cd "$scratch" && cmake -E tar xf "$zip")
    exe=$scratch/quorvane-$version-win64/quorvane.exe
    numbers=${quad//./, }
    check "quorvane.exe's version resource" "$(resource "$exe")" "$(printf '%s\n' "FILEVERSION $numbers" \
        "PRODUCTVERSION $numbers" "FileVersion $quad" "ProductVersion $quad")"
    # The About box's text is in the program as it stands; no other version is.
    check "the versions the About box can show" "$(grep -a -o 'Quorvane [0-9][0-9.]*[0-9]' "$exe" | sort -u)" \
        "Quorvane $version"
    check "the installer's version resource" "$(resource "$setup")" "$(printf '%s\n' "FILEVERSION $numbers" \
        "PRODUCTVERSION $numbers" "FileVersion $version" "ProductVersion $version")"
fi
finish
