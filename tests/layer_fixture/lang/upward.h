#pragma once
// A text table header that reaches up into the log; the check must name line 4.
#include "lang/sprache.h"  // its own layer: fine
#include "log/console_log.h"
#include "platform/ini_file.h"  // below: fine
#include <vector>
