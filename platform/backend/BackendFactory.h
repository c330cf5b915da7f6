#pragma once
#include <memory>

#include "platform/backend/Backend.h"

namespace fw {

// The real window backend (SDL); defined in backend/sdl so no one else sees SDL.
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace fw
