#!/bin/bash
# The Windows installer under Wine, in a Wine prefix of its own on a virtual
# display: a silent install (/S) puts the files into Program Files, the
# shortcut into the Start menu and the program into the list of installed
# programs; the uninstaller that list names, run silently, takes all of it away.
# Usage: setup_test.sh PACKAGES VERSION BIN_DIR WINE_PREFIX
set -u
. "$(dirname "$0")/checks.sh"
packages=$1 version=$2 bin=$3
setup=$packages/quorvane-$version-setup.exe
need "$setup"

export WINEPREFIX=$4 WINEDEBUG=-all
# No Gecko or Mono prompts, and no menu entries on the host for the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

# Runs a Windows program and waits until it and every program it started
# (the uninstaller runs on as a copy of itself) have ended.
windows() {
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'wine "$@"; status=$?; wineserver -w; exit $status' windows "$@"
}
windows wineboot -i >/dev/null 2>&1

folder="$WINEPREFIX/drive_c/Program Files/Quorvane"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"
key='Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvane'
# A value of the uninstall entry, as the registry file of the prefix holds it.
entry() {
    KEY="[$key]" NAME="\"$1\"=" awk '
        index($0, ENVIRON["KEY"]) == 1 { inside = 1; next }
        /^\[/ { inside = 0 }
        inside && index($0, ENVIRON["NAME"]) == 1 { print substr($0, length(ENVIRON["NAME"]) + 1) }
    ' "$WINEPREFIX/system.reg"
}

windows "$setup" /S
check "the installer's exit status" "$?" 0
check "the installed files" "$(cd "$folder" 2>/dev/null && find . ! -type d | sort)" "$(sort <<'LIST'
./LICENSE.txt
./Quorvane.chm
./Quorvane.hlp
./README.txt
./Uninstall.exe
./quorvane.exe
LIST
)"
for file in quorvane.exe Quorvane.hlp Quorvane.chm; do
    check "the installed $file is the one built" "$(cmp "$folder/$file" "$bin/$file" 2>&1)" ""
done
check "the Start-menu shortcut opens the program" \
    "$(grep -a -c -F 'C:\Program Files\Quorvane\quorvane.exe' "$shortcut" 2>&1)" 1
check "DisplayName" "$(entry DisplayName)" '"Quorvane"'
check "DisplayVersion" "$(entry DisplayVersion)" "\"$version\""
check "Publisher" "$(entry Publisher)" '"The Quorvane developers"'
check "InstallLocation" "$(entry InstallLocation)" '"C:\\Program Files\\Quorvane"'
uninstall='"\"C:\\Program Files\\Quorvane\\Uninstall.exe\""'
check "UninstallString" "$(entry UninstallString)" "$uninstall"
check "QuietUninstallString" "$(entry QuietUninstallString)" "${uninstall%\"} /S\""

windows 'C:\Program Files\Quorvane\Uninstall.exe' /S
check "the uninstaller's exit status" "$?" 0
check "the folder is gone" "$([ -e "$folder" ] && echo there)" ""
check "the shortcut is gone" "$([ -e "$shortcut" ] && echo there)" ""
check "the uninstall entry is gone" "$(grep -c -F "[$key]" "$WINEPREFIX/system.reg")" 0
finish
