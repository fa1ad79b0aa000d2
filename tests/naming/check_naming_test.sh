#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy's naming check with the repository's .clang-tidy on small files made here: the
# historic names it lists pass, and a new name in their style fails with the line that names it.
set -euo pipefail
config=$(cd "$(dirname "$0")/../.." && pwd)/.clang-tidy
tidy=${CLANG_TIDY:-clang-tidy}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The naming check alone, with the repository's names.
findings() {
  "$tidy" --quiet --config-file="$config" --checks='-*,readability-identifier-naming' "$1" \
    -- -std=c++20 2>/dev/null | grep 'readability-identifier-naming' || true
}

cat >"$work/historic.cpp" <<'CPP'
namespace Module1 {
void Deal();
void Shuffle();
struct GamePlay {
  int Form_MouseDown(short Button, short Shift, float& X, float& Y);
  int mnuDeal_Click(int hdc);
  void GetCardX();
  void SetUser3();
};
void play() {
  int CardEngine = 0;
  (void)CardEngine;
}
}  // namespace Module1
CPP
out=$(findings "$work/historic.cpp")
if [[ -n $out ]]; then
  echo "FAIL: the historic names are refused:"
  echo "$out"
  failed=1
else
  echo "ok: the historic names pass"
fi

# expect_finding label code name: the code, a file of its own, must be refused for the name.
expect_finding() {
  local label=$1 code=$2 name=$3 file="$work/$RANDOM$RANDOM.cpp"
  printf '%s\n' "$code" >"$file"
  out=$(findings "$file")
  if grep -qF "'$name'" <<<"$out"; then
    echo "ok: $label: $(grep -F "'$name'" <<<"$out" | head -1 | sed 's|.*warning: ||')"
  else
    echo "FAIL: $label: no finding names $name:"
    echo "$out"
    failed=1
  fi
}

expect_finding "a new gesture function in the historic style" \
  'namespace kestrance::play { void Press(float& X, float& Y); }' Press
expect_finding "a new deal function in the historic style" \
  'namespace kestrance::board { void DealDeck(); }' DealDeck
expect_finding "a new method in the historic style" \
  'struct Session { void PerformMove(); };' PerformMove
expect_finding "a new variable in the historic style" \
  'void f() { int PileTotal = 0; (void)PileTotal; }' PileTotal
expect_finding "a new parameter in the historic style" 'void f(int Count);' Count

exit "$failed"
