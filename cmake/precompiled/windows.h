#include "data.h"

#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
