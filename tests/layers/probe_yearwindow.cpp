// Must not compile in the month window's library: windows never include each other; the month
// window asks for the year window through ViewerLinks (ui/viewer_links.h).
#include "year/frm_dia.h"
