#pragma once
// Builds a shader program of the current GL context from its two stages' sources.
#include <string>

#include "platform/render/GlApi.h"

namespace Platform {

// The linked program, or 0 when a stage does not compile or the two do not link: the driver's log
// goes to the game log, and error names the program.
GLuint GlLinkProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                     std::string& error);

}  // namespace Platform
