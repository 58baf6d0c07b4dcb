// The one way the backend includes windows.h: after the toolkit's headers, since windows.h
// defines macros of the same names as some of the toolkit's (DEFAULT_CHARSET, FindResource)
// that would otherwise turn those into something else.
#pragma once

#include "Toolkit/Controls.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/WidgetSet.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
