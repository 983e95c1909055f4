#pragma once
// The preview models of the shop stage, built from plain shapes: a car in its
// parked look, a steering wheel (rim, hub and spokes) and a gear knob (base,
// lever and knob). Shape words pick the variant of a wheel or knob.
//
// A gear model has the children "Lever" (the part that moves), "DrivePos" and
// "ReversePos" (the lever's two local positions).
#include <array>
#include <memory>
#include <string_view>

#include "platform/base/math.h"
#include "core/shop/shop_model_template.h"

namespace gameplay {
class CarTemplate;
}

namespace ui {

inline constexpr std::array<const char*, 6> kWheelShapes{"round",   "sport",     "rally",
                                                         "classic", "butterfly", "deep"};
inline constexpr std::array<const char*, 6> kGearShapes{"ball", "cube", "cylinder", "tall", "flat", "double"};

bool IsWheelShape(std::string_view shape);
bool IsGearShape(std::string_view shape);

// Models with no physics of their own.
std::shared_ptr<const ShopModelTemplate> MakeCarPreview(std::shared_ptr<const gameplay::CarTemplate> car,
                                                        platform::Vec3 scale = {1, 1, 1});
std::shared_ptr<const ShopModelTemplate> MakeWheelPreview(std::string_view shape, platform::Color colour,
                                                          platform::Vec3 scale = {1, 1, 1});
std::shared_ptr<const ShopModelTemplate> MakeGearPreview(std::string_view shape, platform::Color colour,
                                                         platform::Vec3 scale = {1, 1, 1});

}  // namespace ui
