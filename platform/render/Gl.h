#pragma once
// The one place the GL ES 3.0 headers come in, so every file sees the same API.

#include <GLES3/gl3.h>
