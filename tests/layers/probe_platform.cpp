// Must not compile in a Qt library below the session: only session and app see the platform; the
// others reach the machine through the core's probes and the hooks the session installs.
#include "platform/x11_input.h"
