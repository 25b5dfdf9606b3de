#pragma once
// A platform header that reaches up into the text engine; the check must name line 4.
#include "platform/errors.h"  // its own layer: fine
#include "text/text_file.h"
