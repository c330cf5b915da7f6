/*
 * Volume and pan for a channel; the defaults are volume 1, pan 0.
 */
#pragma once

namespace fw {

struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;
};

}  // namespace fw
