// Must not compile in a core library: the X server is reached only through the probes.
#include <X11/Xlib.h>
