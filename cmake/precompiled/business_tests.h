#include "tests.h"
#include "windows.h"
