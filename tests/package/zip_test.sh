#!/bin/bash
# The Windows zip: one folder holding exactly the program as built, its help
# files (Quorvane.hlp and Quorvane.chm), and the README and licence as Windows
# texts (CR LF line ends).
# Usage: zip_test.sh PACKAGES VERSION SOURCE_DIR BIN_DIR
set -u
. "$(dirname "$0")/checks.sh"
packages=$1 version=$2 source=$3 bin=$4
zip=$packages/quorvane-$version-win64.zip
need "$zip"

(cd "$scratch" && cmake -E tar xf "$zip")
folder=quorvane-$version-win64
check "the files" "$(cd "$scratch" && find . ! -type d | sort)" "$(sort <<LIST
./$folder/LICENSE.txt
./$folder/Quorvane.chm
./$folder/Quorvane.hlp
./$folder/README.txt
./$folder/quorvane.exe
LIST
)"
for file in quorvane.exe Quorvane.hlp Quorvane.chm; do
    check "$file is the one built and tested" "$(cmp "$scratch/$folder/$file" "$bin/$file" 2>&1)" ""
done
for text in README.md:README.txt LICENSE:LICENSE.txt; do
    original=$source/${text%%:*} copy=$scratch/$folder/${text##*:}
    check "every line of ${copy##*/} ends with CR LF" "$(grep -c -v $'\r$' "$copy")" 0
    check "${copy##*/} is ${original##*/}" "$(tr -d '\r' <"$copy" | cmp - "$original" 2>&1)" ""
done
finish
