#pragma once
// OpenGL 3.3 core entry points. They come from glvnd's libOpenGL, which dispatches to whichever
// context is current (SDL's GLX context in a window, Mesa's EGL context off-screen), so no
// loader of our own is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
