#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

// A named sprite holding one filled rectangle at (0, 0), placed at (x, y).
inline fw::SpritePtr filledSprite(const std::string& name, double x, double y, double w, double h,
                                  uint32_t color = 0x808080, double fillAlpha = 1.0) {
    auto s = std::make_shared<fw::Sprite>();
    s->name = name;
    s->x = x;
    s->y = y;
    s->graphics.beginFill(color, fillAlpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}
