// Must not compile in a core library: a window header lives in a layer above the core.
#include "ui/program_window.h"
