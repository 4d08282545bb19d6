#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root as dpkg would install it: it holds the
# programs, the tool, zel-setup, the sample and the manual pages; zel-setup prepares a working
# directory from it alone; the launcher started there reaches the workstation's main menu
# under a real terminal; every manual page renders without a warning.
set -u
build="$1"
scratch=$(mktemp -d)
server="zel-package-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
package=$(ls "$scratch"/out/*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || fail "no package was made"
dpkg-deb --info "$package" | grep -q "Package: zel" || fail "the package is not named zel"
root="$scratch/root"
dpkg-deb -x "$package" "$root" || fail "the package does not unpack"
for file in usr/bin/zel usr/bin/zelinfer usr/bin/zelchart usr/bin/zeleditr usr/bin/zelkb usr/bin/zel-setup \
            usr/share/zel/sample.kbsrc usr/share/zel/finding-codes.csv \
            usr/share/man/man1/zelinfer.1 usr/share/man/man1/zeleditr.1 usr/share/man/man1/zelcomms.1 \
            usr/share/man/man5/zel-files.5; do
  [ -e "$root/$file" ] || fail "$file is missing from the package"
done
"$root/usr/bin/zelinfer" --version | grep -q '^infer (zel) ' || fail "zelinfer --version"

for page in "$root"/usr/share/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
done

work="$scratch/work"
"$root/usr/bin/zel-setup" "$work" || fail "zel-setup"
for file in spec key.zel disease.zel zelinfer zelchart zeleditr; do
  [ -e "$work/$file" ] || fail "zel-setup left out $file"
done
"$root/usr/bin/zelkb" check "$work" >/dev/null || fail "the prepared knowledge base is not sound"
# Once more: nothing the user has is overwritten.
echo changed >"$work/color.zel"
"$root/usr/bin/zel-setup" "$work" && [ "$(cat "$work/color.zel")" = changed ] ||
  fail "a second zel-setup overwrote a file"
printf ' 7 , 0 \r\n' >"$work/color.zel"
# A data base built from a copy of the source alone: the evaluation finds the mappings in the
# installation's share/zel.
mkdir "$scratch/alone" && cp "$root/usr/share/zel/sample.kbsrc" "$scratch/alone/"
"$root/usr/bin/zelkb" build "$scratch/alone/sample.kbsrc" "$scratch/alone/kb" >/dev/null &&
  [ ! -e "$scratch/alone/kb/finding-codes.csv" ] || fail "the lone data base"
(cd "$scratch" && "$root/usr/bin/zelkb" evaluate alone/kb "$root/usr/share/zel/cases-synthetic.csv" \
  --out "$scratch/alone/result" >/dev/null) || fail "evaluate did not find the installed mappings"
[ -s "$scratch/alone/result-ranks.csv" ] || fail "evaluate wrote no ranks"

command -v tmux >/dev/null || { echo "tmux missing: the terminal part is skipped"; exit 0; }
tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 -c "$work" "$root/usr/bin/zel; sleep 30"
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$server" capture-pane -p | grep -q "$1" && return 0
    sleep 0.1
  done
  tmux -L "$server" capture-pane -p
  fail "waiting for \"$1\""
}
wait_for "5) Quit"
tmux -L "$server" send-keys 1
wait_for "ZEL/D: Main Menu"
echo "the package installs and runs"
