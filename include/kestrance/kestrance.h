// SPDX-License-Identifier: MIT
#pragma once

// Everything a host needs to embed the game: the GamePlay class, its identity and in-process
// registration, the session API beside it (the board, its moves, deals of a given deck), the
// automation substrate it stands on, and the host services it asks for.
#include "kestrance/automation.h"
#include "kestrance/component/game_play.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"
#include "kestrance/game/session.h"
#include "kestrance/platform/host_services.h"
