#pragma once

// All that an ordinary window is written with.

#include "platform/forms/controls/button.h"
#include "platform/forms/controls/displays.h"
#include "platform/forms/controls/fields.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/lists/list_box.h"
#include "platform/forms/lists/tree.h"
#include "platform/forms/window.h"
