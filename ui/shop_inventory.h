#pragma once
// The shop catalogue: every item on sale in catalogue order (the order of the
// shop's start, of the gift fallback and of equal prices in the grid), the two
// cars of the bonus levels, the rarity styles and the preview-stage styles.
//
// The tuning file is data/shop/catalogue.json (resource "shop/catalogue"):
//   { "items": [ { "uniqueName": "car_cyber", "category": "Car", "carClass": "Basic",
//                  "rarity": "Common", "price": 0, "adCount": 1, "carFile": "car_cyber",
//                  "icon": "car_cyber", "colour": "#3AA0D8", ... }, ... ],
//     "limousine": "Limo", "truck": "Truck",
//     "rarityStyles": [ { "rarity": "Rare", "isVisible": true, "colour": "#3A7BD8" }, ... ],
//     "previewStyles": [ { "category": "Car", "carClass": "Basic", "parent": "CarSpot",
//                          "camIndex": 0, "standMaterial": "stand_blue" }, ... ] }
// A bad file (unknown field, wrong type, a name used twice, a car file that does
// not exist) is refused with an error naming the file and the field.
//
// The templates (car objects, preview models) are not in the file: the shop
// scene makes them from the car files and shape words (ui/shop_templates.h).
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "core/shop/shop_item.h"
#include "ui/shop_styles.h"

namespace gameplay {
class DeformableCar;
}

namespace ui {

// Where a preview model can stand on the stage (children of the turntable).
inline constexpr std::array<const char*, 2> kShopStageAnchors{"CarSpot", "AccessorySpot"};

// A preview style as written in the catalogue; the stage resolves the parent.
struct ShopPreviewStyleData {
  ShopItemCategory Category = ShopItemCategory::Car;
  ShopCarClass CarClass = ShopCarClass::None;
  std::string Parent;  // one of kShopStageAnchors
  std::optional<std::string> StandMaterial;
  std::optional<std::string> BGMaterial;
  std::optional<std::string> PatternMaterial;
  int CamIndex = 0;
};

class ShopInventory {
 public:
  static constexpr const char* kResourcePath = "shop/catalogue";

  std::vector<std::shared_ptr<ShopItem>> Items;
  // The cars of the VIP and truck bonus levels (objects made by the shop scene).
  platform::Ref<gameplay::DeformableCar> Limousine;
  platform::Ref<gameplay::DeformableCar> Truck;
  std::vector<ShopRarityStyle> RarityStyles;

  // Car files of the two bonus cars, and the preview styles, as written.
  std::string LimousineFile;
  std::string TruckFile;
  std::vector<ShopPreviewStyleData> PreviewStyles;
  // The file it was read from ("" when built in code).
  std::string File;

  // Reads and validates a catalogue; none with `error` set on failure.
  static std::shared_ptr<ShopInventory> Load(std::string& error,
                                             const std::string& resourcePath = kResourcePath);
  static std::shared_ptr<ShopInventory> FromJson(const nlohmann::json& doc, const std::string& file,
                                                 std::string& error);

  // The first item of that name, or none.
  std::shared_ptr<ShopItem> Find(const std::string& uniqueName) const;
};

}  // namespace ui
