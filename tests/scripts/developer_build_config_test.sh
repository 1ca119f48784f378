#!/usr/bin/env bash
# The developer panel, the settings popup's developer switch and every other developer right are
# compiled only where MOORVALE_DEVELOPER_BUILD is defined. Configures the release preset into a
# scratch folder (nothing is built) and checks that no source of it gets the definition, that the
# dev preset does, and that asking for developer rights in a release configuration is refused.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

configure() {  # preset, folder, extra arguments
  local preset=$1 dir=$2
  shift 2
  (cd "$root" && cmake --preset "$preset" -B "$dir" -DMOORVALE_BUILD_BENCH=OFF "$@") >"$dir.log" 2>&1
}

configure release "$scratch/release" || { cat "$scratch/release.log" >&2; fail "the release preset does not configure"; }
commands="$scratch/release/compile_commands.json"
[ -s "$commands" ] || fail "the release configuration wrote no compile commands"
grep -q 'GameConstants.cpp' "$commands" || fail "the release compile commands miss the game's sources"
if grep -q 'MOORVALE_DEVELOPER_BUILD' "$commands"; then
  fail "a release source is compiled with MOORVALE_DEVELOPER_BUILD"
fi
grep -q '^MOORVALE_DEVELOPER_BUILD:BOOL=OFF' "$scratch/release/CMakeCache.txt" ||
  fail "the release cache does not hold the developer build off"

configure dev "$scratch/dev" -DMOORVALE_BUILD_TESTS=OFF || { cat "$scratch/dev.log" >&2; fail "the dev preset does not configure"; }
grep -q 'MOORVALE_DEVELOPER_BUILD=1' "$scratch/dev/compile_commands.json" ||
  fail "the dev configuration does not define MOORVALE_DEVELOPER_BUILD"

if configure release "$scratch/forced" -DMOORVALE_DEVELOPER_BUILD=ON; then
  fail "a release configuration accepted developer rights"
fi
grep -q 'developer' "$scratch/forced.log" || fail "the refusal does not say why"
echo "ok"
