#include "kit/Analytics/FBManager.h"

namespace Brisko::Analytics {}  // namespace Brisko::Analytics
