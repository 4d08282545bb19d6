#!/usr/bin/env bash
# The layering check passes on the tree and catches what it is for, each planted in a scratch
# tree: an upward include, a program including another, the two middle libraries including
# each other, a tool including a program, and an include cycle.
set -u
check="$1/scripts/check-layers"
"$check" "$1" || { echo "FAIL: the tree itself breaks the layering"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
plant() {  # plant NAME FILE INCLUDED...: FILE includes each INCLUDED; the check must refuse
  local name=$1 file=$2
  shift 2
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree"
  for f in "$file" "$@"; do mkdir -p "$scratch/tree/$(dirname "$f")" && touch "$scratch/tree/$f"; done
  for included in "$@"; do echo "#include \"$included\"" >> "$scratch/tree/$file"; done
  if "$check" "$scratch/tree" 2> "$scratch/out"; then
    echo "FAIL: $name was not caught"; failures=$((failures + 1))
  elif ! grep -q . "$scratch/out"; then
    echo "FAIL: $name was refused without saying why"; failures=$((failures + 1))
  fi
}
plant "platform including foundation" platform/files.cpp foundation/screen.h
plant "foundation including knowledge_base" foundation/screen.cpp knowledge_base/key_file.h
plant "knowledge_base including foundation" knowledge_base/key_file.cpp foundation/screen.h
plant "the engine including a program" workstation/engine/compare.cpp workstation/workstation.h
plant "a program including another" launcher/launcher.cpp workstation/workstation.h
plant "a tool including a program" tools/zelkb/main.cpp workstation/workstation.h
# A cycle inside one unit breaks no layer: only the cycle check can see it.
mkdir -p "$scratch/tree" && rm -rf "$scratch/tree"/* && mkdir -p "$scratch/tree/platform"
echo '#include "platform/b.h"' > "$scratch/tree/platform/a.h"
echo '#include "platform/a.h"' > "$scratch/tree/platform/b.h"
if "$check" "$scratch/tree" 2> /dev/null; then echo "FAIL: an include cycle was not caught"; failures=$((failures + 1)); fi
# What is allowed stays allowed.
rm -rf "$scratch/tree"/* && mkdir -p "$scratch/tree/tools/zelkb" "$scratch/tree/workstation/engine" "$scratch/tree/tests"
touch "$scratch/tree/workstation/engine/compare.h" "$scratch/tree/workstation/workstation.h"
echo '#include "workstation/engine/compare.h"' > "$scratch/tree/tools/zelkb/main.cpp"
echo '#include "workstation/workstation.h"' > "$scratch/tree/tests/a_test.cpp"
"$check" "$scratch/tree" || { echo "FAIL: allowed includes were refused"; failures=$((failures + 1)); }
exit $((failures > 0))
