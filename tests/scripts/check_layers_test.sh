#!/usr/bin/env bash
# The layer check: the real tree passes; a small tree with one upward include fails, naming the
# file and line; includes down a layer, inside a layer and from server/ into game/ pass.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check_layers.py"
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$check" "$root" >/dev/null || fail "the real tree has an upward include"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/engine,kit/core,game/core,server,app}
printf '#pragma once\n' >"$tree/platform/engine/Object.h"
printf '#pragma once\n#include "platform/engine/Object.h"\n' >"$tree/kit/core/Log.h"
printf '#pragma once\n#include "kit/core/Log.h"\n#include "Model.h"\n' >"$tree/game/core/Config.h"
printf '#pragma once\n' >"$tree/game/core/Model.h"
printf '#include "game/core/Config.h"\n' >"$tree/server/Functions.cpp"
printf '#include "server/Functions.h"\n#include "game/core/Config.h"\n' >"$tree/app/main.cpp"
python3 "$check" "$tree" >/dev/null || fail "a tree whose includes all point down was refused"

cases=(
  "kit/core/Log.h|#include \"game/core/Model.h\"|kit/core/Log.h:3:"
  "platform/engine/Object.h|  #  include \"kit/core/Log.h\"|platform/engine/Object.h:2:"
  "game/core/Model.h|#include \"server/Functions.h\"|game/core/Model.h:2:"
  "kit/core/Log.h|#include \"../../game/core/Model.h\"|kit/core/Log.h:3:"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  cp "$tree/$file" "$tree/$file.keep"
  printf '%s\n' "$line" >>"$tree/$file"
  out=$(python3 "$check" "$tree" 2>&1)
  rc=$?
  mv "$tree/$file.keep" "$tree/$file"
  [ $rc -eq 1 ] || fail "'$line' in $file was not refused (exit $rc)"
  grep -q "^$want" <<<"$out" || fail "'$line' in $file: expected '$want' in: $out"
done
echo "check_layers: all cases behave"
