#include "core.h"

#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
