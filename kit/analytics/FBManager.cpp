#include "kit/analytics/FBManager.h"

namespace Brisko::Analytics {}  // namespace Brisko::Analytics
