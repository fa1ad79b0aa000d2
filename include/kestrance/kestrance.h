#pragma once

// Everything a host needs to embed the game: the GamePlay class, its identity and in-process
// registration, the automation substrate it stands on, and the host services it asks for.
#include "kestrance/automation.h"
#include "kestrance/component/game_play.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"
#include "kestrance/platform/host_services.h"
