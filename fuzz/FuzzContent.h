// Shared set-up of the content fuzz targets: the game's types registered, an engine without
// modules and the shipped content's asset database, made once per process. The targets build
// objects unactivated, so no component hook runs and no module is needed.
#pragma once

#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

struct Shipped {
    platform::Engine engine;
    platform::AssetDatabase database;

    Shipped();
    /// The one per process; aborts when the shipped content does not load (a broken seed).
    static Shipped& Get();
};

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzzing
