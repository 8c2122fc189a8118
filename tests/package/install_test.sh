#!/bin/bash
# make install: cmake --install with a prefix and DESTDIR puts exactly these
# files under DESTDIR/PREFIX, the plain manual page among them, and the
# program runs from there.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/checks.sh"
cmake=$1 build=$2 source=$3
prefix=/opt/quorvane

DESTDIR=$scratch/stage "$cmake" --install "$build" --prefix "$prefix" >/dev/null
root=$scratch/stage$prefix
check "the files" "$(cd "$scratch/stage" && find . ! -type d | sort)" "$(sort <<LIST
.$prefix/bin/quorvane-cli
.$prefix/share/bash-completion/completions/quorvane-cli
.$prefix/share/doc/quorvane/LICENSE
.$prefix/share/doc/quorvane/README.md
.$prefix/share/man/man1/quorvane-cli.1
LIST
)"
check "the installed quorvane-cli runs" "$("$root/bin/quorvane-cli" --version)" \
    "$("$build/bin/quorvane-cli" --version)"
export MANPATH=$root/share/man
check "man finds the installed page" "$(man -w quorvane-cli 2>&1)" "$root/share/man/man1/quorvane-cli.1"
check "man's warnings on the page" "$(man --warnings -E UTF-8 quorvane-cli 2>&1 >/dev/null)" ""
finish
