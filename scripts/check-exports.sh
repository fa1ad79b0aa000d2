#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a libKestrance exports its public API and nothing else: the four server entry
# points, GamePlay, registerGamePlayClass, the component's identity and the game's values of
# include/kestrance/game, with their type information. Any other exported symbol (the engine,
# board, play or component internals) fails the check and is listed.
# Usage: scripts/check-exports.sh LIBRARY
set -euo pipefail
library=${1:?usage: check-exports.sh LIBRARY}
fail() { echo "check-exports: $library: $*" >&2; exit 1; }

exported=$(nm -DC --defined-only "$library" | cut -d' ' -f3-) || fail "nm cannot read it"
public='^(Dll(GetClassObject|CanUnloadNow|RegisterServer|UnregisterServer)$'
public+='|((typeinfo|typeinfo name|vtable) for )?kestrance::(GamePlay|game|identity)::'
public+='|kestrance::registerGamePlayClass\()'
if others=$(grep -Ev "$public" <<<"$exported"); then
  echo "$others" >&2
  fail "exports more than the public API (above)"
fi
for needed in DllGetClassObject DllCanUnloadNow DllRegisterServer DllUnregisterServer \
              'kestrance::GamePlay::InitializeGame()' 'kestrance::registerGamePlayClass()'; do
  grep -qxF "$needed" <<<"$exported" || fail "does not export $needed"
done
echo "check-exports: $library exports the public API only ($(wc -l <<<"$exported") symbols)"
