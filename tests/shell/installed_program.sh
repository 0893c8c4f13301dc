#!/usr/bin/env bash
# Installs the program of a build folder and works it from outside, on a display of its own, as a newcomer
# does: the first firm, the login, the end. Every step waits for what it needs, never for a time.
set -euo pipefail
export LC_ALL=C.UTF-8
# The mask of most accounts, under which what a program makes is readable by every account of the machine.
umask 022
build=$1
work=$(mktemp -d)
started=()
program=

finish() {
    kill "${started[@]}" 2>/dev/null || true
    wait
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "$1; the active window is \"$(active_title)\"." >&2
    cat "$work"/*.log "$work/home/Chyby.txt" >&2 2>/dev/null || true
    exit 1
}

await() {
    until "$@"; do
        ((SECONDS < 600)) || fail "Waited in vain for: $*"
        if [[ $program ]] && has_ended; then
            "$@" || fail "The program has ended before: $*"
        fi
        sleep 0.2
    done
}

active_title() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
is_active() { [[ $(active_title) == *"$1"* ]]; }
has_ended() { ! kill -0 "$program" 2>/dev/null; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work"

# Nothing of the caller's own desktop may reach in: key bindings, input methods, a session manager.
export HOME=$work
unset "${!XDG_@}" "${!QT_@}" XAUTHORITY XMODIFIERS WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work

DISPLAY= QT_QPA_PLATFORM=xcb TAVELORN_HOME=$work/home prefix/bin/tavelorn 2>no-display.log && status=0 || status=$?
((status == 1)) && grep -q "grafická obrazovka" no-display.log || fail "Without a display it ended with $status"

# With -r no key repeats, however long a busy machine takes to release it.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset -r 3>display 2>xvfb.log &
started+=($!)
await test -s display
export DISPLAY=:$(<display)
openbox --sm-disable --startup "touch $work/managed" &>openbox.log &
started+=($!)
await test -e managed

TAVELORN_HOME=$work/home QT_QPA_PLATFORM=xcb prefix/bin/tavelorn 2>tavelorn.log &
program=$!
started+=($program)

await is_active "Tvorba nové firmy"
xdotool type "Alfa"
xdotool key alt+v
await is_active "Výběr vzoru"
xdotool key Escape
await is_active "Informace"
xdotool key Return

await is_active "Přihlášení do systému"
xdotool type $'spravce\ttrimola\t'
await is_active "Alfa (_SPRAVCE, "
compgen -G "home/MAIN/*.UID" >/dev/null || fail "The login has no session file"

xdotool key alt+F4
await has_ended
wait $program || fail "The program ended with $?"
! compgen -G "home/MAIN/*.UID" >/dev/null || fail "The session file is left"
[[ ! -e home/Chyby.txt ]] || fail "The program has logged a failure"

# The installation holds the users' password hashes and the firms' books: for the owner and the group alone.
[[ $(stat -c %a home home/MAIN) == $'750\n750' ]] || fail "The installation's folders are $(stat -c %a home home/MAIN)"
open=$(find home -type d -perm /o=rwx -printf '%m %p\n')
[[ ! $open ]] || fail "Others may enter: $open"
stores=$(find home -type f \( -name '*.DBC*' -o -name '*.LCK' -o -name '*.UID' \) ! -perm 640 -printf '%m %p\n')
[[ ! $stores ]] || fail "Stores not for the owner and group alone: $stores"

# The setup program brings the installation up to date without a display, and says where it is.
DISPLAY= prefix/bin/tavelorn-setup home >setup.out 2>setup.log || fail "tavelorn-setup ended with $?"
[[ $(<setup.out) == "$work/home" ]] || fail "tavelorn-setup printed \"$(<setup.out)\" for $work/home"
