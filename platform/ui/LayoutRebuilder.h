#pragma once
#include "platform/ui/LayoutUtility.h"
