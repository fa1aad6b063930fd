// Must not compile in a window library other than the month window's: windows never include each
// other; the month window reaches the others through ViewerLinks (ui/viewer_links.h).
#include "month/frm_grafik.h"
