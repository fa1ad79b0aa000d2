#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs scripts/check-layers.sh on small trees made here: a tree that keeps to its layers passes,
# and each planted violation fails with the line that names it.
set -euo pipefail
checker=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with one file of each layer, each including only what its layer may see.
make_tree() {
  local tree=$1
  mkdir -p "$tree"/{include/kestrance/{game,automation,cards,component},src/{automation,board,play,component,game,engine,cards/model,audit},host/{common/cards,cli,qt/desktop},examples}
  echo '#pragma once' >"$tree/include/kestrance/game/contract.h"
  echo '#pragma once' >"$tree/include/kestrance/automation/value.h"
  printf '#pragma once\n#include "kestrance/game/contract.h"\n' >"$tree/include/kestrance/game/board.h"
  printf '#pragma once\n#include "kestrance/game/board.h"\n' >"$tree/include/kestrance/component/game_play.h"
  printf '#pragma once\n#include "kestrance/game/contract.h"\n' >"$tree/include/kestrance/cards/card_ids.h"
  printf '#include "kestrance/automation/value.h"\n#include <string>\n' >"$tree/src/automation/value.cpp"
  printf '#pragma once\n#include "kestrance/game/board.h"\n' >"$tree/src/board/module1.h"
  printf '#include "board/module1.h"\n#include "../board/module1.h"\n' >"$tree/src/play/press.cpp"
  printf '#pragma once\n#include "board/module1.h"\n' >"$tree/src/play/moves.h"
  printf '#pragma once\n#include "play/moves.h"\n#include "engine/card_engine.h"\n' \
    >"$tree/src/component/game_play_object.h"
  printf '#pragma once\n#include "kestrance/game/contract.h"\n' >"$tree/src/engine/card_engine.h"
  printf '#include "engine/card_engine.h"\n#include "kestrance/game/board.h"\n' \
    >"$tree/src/board/deal.cpp"
  printf '#include "kestrance/game/board.h"\n' >"$tree/src/game/board.cpp"
  printf '#include "kestrance/cards/card_ids.h"\n#include "kestrance/automation/value.h"\n' \
    >"$tree/src/cards/model/table_model.cpp"
  printf '#include "kestrance/game/board.h"\n' >"$tree/src/audit/board_audit.cpp"
  printf '#pragma once\n#include "kestrance/game/board.h"\n#include <nlohmann/json.hpp>\n' \
    >"$tree/host/common/deal_journal.h"
  printf '#pragma once\n#include "common/deal_journal.h"\n#include "kestrance/cards/card_ids.h"\n' \
    >"$tree/host/common/cards/table_view.h"
  echo '#pragma once' >"$tree/host/cli/session.h"
  printf '#include "cli/session.h"\n#include "kestrance/component/game_play.h"\n#include "kestrance/cards/card_ids.h"\n#include "common/deal_journal.h"\n#include "common/cards/table_view.h"\n' \
    >"$tree/host/cli/main.cpp"
  echo '#pragma once' >"$tree/host/qt/desktop/main_window.h"
  printf '#include "desktop/main_window.h"\n#include <QWidget>\n' >"$tree/host/qt/desktop/main_window.cpp"
  printf '#include "kestrance/component/game_play.h"\n' >"$tree/examples/embed.cpp"
}

# expect_fail label file text reason: plants the line text in the file of a fresh tree and expects
# the check to fail naming the file, that line and the reason.
expect_fail() {
  local label=$1 file=$2 text=$3 reason=$4 tree="$work/$RANDOM$RANDOM"
  make_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$text" >>"$tree/$file"
  local line
  line=$(wc -l <"$tree/$file")
  if out=$("$checker" "$tree" 2>&1); then
    echo "FAIL: $label: the check passed"
    failed=1
  elif ! grep -qF "$file:$line: " <<<"$out" || ! grep -F "$file:$line: " <<<"$out" | grep -qF "$reason"; then
    echo "FAIL: $label: the check did not name $file:$line ($reason):"
    echo "$out"
    failed=1
  else
    echo "ok: $label: $(grep -F "$file:$line: " <<<"$out")"
  fi
}

make_tree "$work/clean"
if ! out=$("$checker" "$work/clean" 2>&1); then
  echo "FAIL: a tree that keeps to its layers fails:"
  echo "$out"
  failed=1
else
  echo "ok: a tree that keeps to its layers passes"
fi

expect_fail "the game includes the card engine" src/play/press.cpp \
  '#include "kestrance/cards/card_ids.h"' "game:play may not include cards"
expect_fail "the game includes a host" src/board/deal.cpp '#include "cli/session.h"' \
  "game:board may not include host:cli"
expect_fail "the game includes a toolkit" src/play/press.cpp '#include <QImage>' \
  "game:play uses no toolkit"
expect_fail "a host includes the board's internals" host/cli/main.cpp \
  '#include "board/module1.h"' "host:cli may not include game"
expect_fail "a host includes another host" host/qt/desktop/main_window.cpp \
  '#include "cli/session.h"' "host:qt may not include host:cli"
expect_fail "the substrate includes the game" src/automation/value.cpp \
  '#include "kestrance/game/board.h"' "substrate may not include game-api"
expect_fail "the substrate includes the contract" src/automation/value.cpp \
  '#include "kestrance/game/contract.h"' "substrate may not include contract"
expect_fail "the card engine includes the game" src/cards/model/table_model.cpp \
  '#include "kestrance/component/game_play.h"' "cards may not include game-api"
expect_fail "the auditor includes the game's internals" src/audit/board_audit.cpp \
  '#include "../board/module1.h"' "audit may not include game"
expect_fail "a public header includes an internal one" include/kestrance/game/board.h \
  '#include "board/module1.h"' "which is not public"
expect_fail "the hosts' library includes a host" host/common/deal_journal.h \
  '#include "cli/session.h"' "hostkit may not include host:cli"
expect_fail "the hosts' library includes the card engine" host/common/deal_journal.h \
  '#include "kestrance/cards/card_ids.h"' "hostkit may not include cards"
expect_fail "the hosts' library includes Qt" host/common/deal_journal.h '#include <QString>' \
  "hostkit uses no Qt"
expect_fail "the hosts' library includes its view of the card engine" host/common/deal_journal.h \
  '#include "common/cards/table_view.h"' "hostkit may not include hostkit:cards"
expect_fail "the hosts' view of the card engine includes a host" host/common/cards/table_view.h \
  '#include "cli/session.h"' "hostkit:cards may not include host:cli"
expect_fail "the game includes the hosts' library" src/play/press.cpp \
  '#include "common/deal_journal.h"' "game:play may not include hostkit"
# The game's internals are layers of their own, each seeing only those below it.
expect_fail "the board's values include the gestures" src/game/board.cpp \
  '#include "play/moves.h"' "game:values may not include game:play"
expect_fail "the deal includes the component" src/board/deal.cpp \
  '#include "component/game_play_object.h"' "game:board may not include game:component"
expect_fail "the board's values include the engine's calls" src/game/board.cpp \
  '#include "engine/card_engine.h"' "game:values may not include game:engine"
expect_fail "the engine's calls include the board" src/engine/card_engine.h \
  '#include "board/module1.h"' "game:engine may not include game:board"
expect_fail "an include that names no file" src/play/press.cpp '#include "play/missing.h"' \
  "names no file of the tree"

exit "$failed"
