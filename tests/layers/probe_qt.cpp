// Must not compile in a core library: Qt is not on its include path.
#include <QString>
