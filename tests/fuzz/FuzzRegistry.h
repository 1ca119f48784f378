#pragma once
// The harnesses of the replay build, by name (the folder names under tests/fuzz/corpus).
#include <map>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

namespace FuzzSupport {
std::map<std::string, Entry>& Registry();
}
