// SPDX-License-Identifier: MIT
#pragma once

// The automation substrate: values, late binding by name, runtime errors, arrays with bounds,
// object creation by programmatic identifier and the in-process server plumbing.
#include "kestrance/automation/array.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "kestrance/automation/guid.h"
#include "kestrance/automation/object.h"
#include "kestrance/automation/registry.h"
#include "kestrance/automation/server.h"
#include "kestrance/automation/status.h"
#include "kestrance/automation/value.h"
