#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a folder includes a header of a layer above it, or one that it may not see.
#
#   scripts/check-layers.sh [tree]     (default: this repository)
#
# Every #include "..." of the C++ sources under src/, include/, host/ and examples/ is resolved to
# the file it names (beside the including file first, then in the include roots), and the layer
# of the including file must be allowed to see the layer of the included one:
#
#   contract   include/kestrance/game/contract.h and     contract, substrate
#              engine_method_table.h
#   substrate  src/automation, src/platform and their     substrate
#              public headers; kestrance/version.h
#   game-api   include/kestrance/game, component,         game-api, contract, substrate
#              kestrance.h
#   game:component  src/component                    game:component and every game layer below,
#                                                       game-api, contract, substrate
#   game:play  src/play                               game:play, game:board, game:values,
#                                                       game:engine, game-api, contract, substrate
#   game:board src/board                              game:board, game:values, game:engine,
#                                                       game-api, contract, substrate
#   game:values  src/game: the board, moves, rules    game:values, game-api, contract, substrate
#   game:engine  src/engine: the engine's calls       game:engine, contract, substrate
#   cards      src/cards, include/kestrance/cards         cards, contract, substrate
#   audit      src/audit, include/kestrance/audit         audit, game-api, contract, substrate
#   solver     src/solver, include/kestrance/solver       solver, game-api, contract, substrate
#   hostkit    host/common: what the hosts share         hostkit, game-api, contract, substrate
#   hostkit:cards  host/common/cards: what the hosts      hostkit:cards, hostkit, game-api,
#              share about our card engine                contract, substrate, cards, audit
#   host       host/<name>, examples                      its own folder, hostkit, hostkit:cards,
#                                                         game-api, contract, substrate, cards,
#                                                         audit, solver
#
# A public header (include/) includes only public headers. The game, the contract and the
# substrate include no toolkit (<Q...>, <nlohmann/...>); the hosts' shared library no Qt. An
# include that names no file of the tree and is not a system header fails too, so a typo cannot
# hide a violation. tests/, bench/,
# fuzz/ and windows/ are not layers of their own and are not checked.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

include_roots=(src include host host/qt)

# The layer of a file of the tree, or nothing for a file outside the layers.
layer_of() {
  case $1 in
    include/kestrance/game/contract.h | include/kestrance/game/engine_method_table.h)
      echo contract ;;
    include/kestrance/automation.h | include/kestrance/automation/* | include/kestrance/platform/* | \
    include/kestrance/version.h)
      echo substrate ;;
    src/automation/* | src/platform/*) echo substrate ;;
    include/kestrance/game/* | include/kestrance/component/* | include/kestrance/kestrance.h)
      echo game-api ;;
    src/component/*) echo game:component ;;
    src/play/*) echo game:play ;;
    src/board/*) echo game:board ;;
    src/game/*) echo game:values ;;
    src/engine/*) echo game:engine ;;
    src/cards/* | include/kestrance/cards/*) echo cards ;;
    src/audit/* | include/kestrance/audit/*) echo audit ;;
    src/solver/* | include/kestrance/solver/*) echo solver ;;
    host/common/cards/*) echo hostkit:cards ;;
    host/common/*) echo hostkit ;;
    host/*/*)
      local rest=${1#host/}
      echo "host:${rest%%/*}"
      ;;
    examples/*) echo host:examples ;;
    *) echo "" ;;
  esac
}

# The layers that a layer may include.
allowed_for() {
  case $1 in
    contract) echo "contract substrate" ;;
    substrate) echo "substrate" ;;
    game-api) echo "game-api contract substrate" ;;
    game:component) echo "$1 game:play game:board game:values game:engine game-api contract substrate" ;;
    game:play) echo "$1 game:board game:values game:engine game-api contract substrate" ;;
    game:board) echo "$1 game:values game:engine game-api contract substrate" ;;
    game:values) echo "$1 game-api contract substrate" ;;
    game:engine) echo "$1 contract substrate" ;;
    cards) echo "cards contract substrate" ;;
    audit) echo "audit game-api contract substrate" ;;
    solver) echo "solver game-api contract substrate" ;;
    hostkit) echo "hostkit game-api contract substrate" ;;
    hostkit:cards) echo "$1 hostkit game-api contract substrate cards audit" ;;
    host:*) echo "$1 hostkit hostkit:cards game-api contract substrate cards audit solver" ;;
  esac
}

# "a/b/../c" -> "a/c", "./a" -> "a".
normalize() {
  local -a parts=() out=()
  IFS=/ read -r -a parts <<<"$1"
  local p
  for p in "${parts[@]}"; do
    case $p in
      '' | .) ;;
      ..) ((${#out[@]})) && unset 'out[${#out[@]}-1]' ;;
      *) out+=("$p") ;;
    esac
  done
  local IFS=/
  echo "${out[*]}"
}

# The file of the tree that an #include "name" of the given file names, or nothing.
resolve() {
  local from=$1 name=$2 dir candidate
  dir=$(dirname "$from")
  for candidate in "$dir/$name" "${include_roots[@]/%//$name}"; do
    candidate=$(normalize "$candidate")
    # A header that the build generates from the template beside it (NAME.in) counts as there.
    if [[ -f $candidate || -f $candidate.in ]]; then
      echo "$candidate"
      return
    fi
  done
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

mapfile -t files < <(find src include host examples -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) 2>/dev/null | sort)

for file in "${files[@]}"; do
  from_layer=$(layer_of "$file")
  [[ -z $from_layer ]] && continue
  allowed=" $(allowed_for "$from_layer") "
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      name=${BASH_REMATCH[1]}
      target=$(resolve "$file" "$name")
      if [[ -z $target ]]; then
        fail "$file:$line: includes \"$name\", which names no file of the tree"
        continue
      fi
      if [[ $file == include/* && $target != include/* ]]; then
        fail "$file:$line: a public header includes $target, which is not public"
        continue
      fi
      to_layer=$(layer_of "$target")
      if [[ -z $to_layer ]]; then
        fail "$file:$line: includes $target, which belongs to no layer ($from_layer may not)"
      elif [[ $allowed != *" $to_layer "* ]]; then
        fail "$file:$line: includes $target: $from_layer may not include $to_layer"
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<((Q|nlohmann/)[^\>]*)\> ]]; then
      case $from_layer in
        contract | substrate | game:* | game-api)
          fail "$file:$line: includes <${BASH_REMATCH[1]}>: $from_layer uses no toolkit" ;;
        hostkit | hostkit:cards)
          [[ ${BASH_REMATCH[2]} == Q ]] &&
            fail "$file:$line: includes <${BASH_REMATCH[1]}>: $from_layer uses no Qt" ;;
      esac
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done

if ((failures > 0)); then
  echo "layers: $failures include(s) cross a layer the wrong way" >&2
  exit 1
fi
echo "layers: ${#files[@]} files keep to their layers"
