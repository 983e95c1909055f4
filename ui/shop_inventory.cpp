/*
 * Builds the shop inventory from a JSON catalogue, or returns null with an error text. Load
 * fetches the document and hands it to FromJson, which reads the items, the two car files and the
 * style lists through small per-record readers. Those readers do not return errors: they record a
 * failure on the JsonReader and go on with fallback values. FromJson therefore relies on failures
 * in nested readers showing up in the root reader's Ok, which it tests before handing anything
 * out.
 */
#include "ui/shop_inventory.h"

#include <map>

#include "gameplay/car_template.h"
#include "platform/base/json_read.h"
#include "platform/base/resources.h"
#include "ui/shop_preview_models.h"

namespace ui {

namespace {

using platform::JsonReader;

// Optional covers only a missing field: a field that is present with an unknown word fails even
// when it is not required. With "Mythic" as a rarity the message says that 'Mythic' is none of
// Common, Rare, Epic, Legendary. The fallback returned after a failure only lets reading continue.
template <class E>
E ReadEnum(JsonReader& r, const std::string& field, std::optional<E> (*parse)(std::string_view), E fallback,
           const char* expected, bool required) {
  if (!r.Has(field) && !required) return fallback;
  const std::string text = r.String(field, {}, required);
  if (!r.Ok()) return fallback;
  // The Ok test above keeps a failed read from being reported a second time as an unknown word.
  if (const auto value = parse(text)) return *value;
  r.Fail(field, "'" + text + "' is none of " + expected);
  return fallback;
}

ShopItemCategory ReadCategory(JsonReader& r, const std::string& field, bool required) {
  return ReadEnum(r, field, &ParseShopItemCategory, ShopItemCategory::Car, "Car, SteeringWheel, Gear",
                  required);
}
ShopCarClass ReadCarClass(JsonReader& r, const std::string& field) {
  return ReadEnum(r, field, &ParseShopCarClass, ShopCarClass::None, "None, Basic, Muscle, Super", false);
}
ShopItemRarity ReadRarity(JsonReader& r, const std::string& field, bool required) {
  return ReadEnum(r, field, &ParseShopItemRarity, ShopItemRarity::Common, "Common, Rare, Epic, Legendary",
                  required);
}

// Absent and empty are kept apart: a missing field gives nullopt, while an empty string is an
// error, so a successful load never holds an empty text here.
std::optional<std::string> OptionalText(JsonReader& r, const std::string& field) {
  if (!r.Has(field)) return std::nullopt;
  std::string text = r.String(field);
  if (r.Ok() && text.empty()) r.Fail(field, "must not be empty (leave the field out instead)");
  return text;
}

void RequireCarFile(JsonReader& r, const std::string& field, const std::string& id) {
  if (!r.Ok()) return;
  const std::string path = gameplay::CarTemplate::ResourcePath(id);
  // An id must be a bare name: one containing a slash is refused even if such a file exists, and
  // the file lookup runs only for ids that pass the first two tests.
  if (id.empty() || id.find('/') != std::string::npos || !platform::Resources::Exists(path))
    r.Fail(field, "no car file '" + id + "' (" + platform::Resources::FilePath(path) + ")");
}

template <size_t N>
std::string Joined(const std::array<const char*, N>& words) {
  std::string out;
  for (const char* w : words) out += (out.empty() ? "" : ", ") + std::string(w);
  return out;
}

std::shared_ptr<ShopItem> ReadItem(JsonReader r) {
  // A new catalogue field has to be added to this list as well as read below.
  r.OnlyFields({"uniqueName", "title", "bonusPercentage", "icon", "category", "carClass", "tier",
                "initiallyOwned", "isVisible", "price", "adCount", "rarity", "unlockLevel", "sprite",
                "colour", "shape", "carFile", "previewScale"});
  auto item = std::make_shared<ShopItem>();
  item->UniqueName = r.String("uniqueName");
  if (r.Ok() && item->UniqueName.empty()) r.Fail("uniqueName", "must not be empty");
  item->Title = r.String("title", {}, false);
  item->BonusPercentage = r.IntIn("bonusPercentage", 0, 1000, 0, false);
  item->Icon = r.String("icon");
  item->ItemCategory = ReadCategory(r, "category", true);
  item->CarClass = ReadCarClass(r, "carClass");
  item->Tier = r.IntIn("tier", 0, 1000, 0, false);
  item->InitiallyOwned = r.Bool("initiallyOwned", false, false);
  item->IsVisible = r.Bool("isVisible", true, false);
  const int price = r.IntIn("price", 0, 100000000, 0);
  const int adCount = r.IntIn("adCount", 0, 1000, 1, false);
  item->SetCatalogueNumbers(price, adCount);
  item->Rarity = ReadRarity(r, "rarity", false);
  item->UnlockLevel = r.IntIn("unlockLevel", 0, 100000, 0, false);
  item->Colour = r.Colour("colour");
  // The shape is optional for cars and required for the other categories, so the category must be
  // read before this line.
  item->Shape = r.String("shape", {}, item->ItemCategory != ShopItemCategory::Car);
  const platform::Vec3 scale = r.Vector3("previewScale", {1, 1, 1}, false);
  if (r.Ok() && (scale.x <= 0 || scale.y <= 0 || scale.z <= 0))
    r.Fail("previewScale", "every side must be above 0");
  item->PreviewScale = scale;

  // These checks depend on the category. After a failed category read the fallback sends the item
  // down the Car branch, which does no harm because the Ok guards hold back further messages and
  // FromJson discards the item.
  switch (item->ItemCategory) {
    case ShopItemCategory::Car:
      item->CarFile = r.String("carFile");
      RequireCarFile(r, "carFile", item->CarFile);
      if (r.Ok() && item->CarClass == ShopCarClass::None)
        r.Fail("carClass", "a car needs Basic, Muscle or Super");
      break;
    case ShopItemCategory::SteeringWheel:
      if (r.Ok() && !IsWheelShape(item->Shape))
        r.Fail("shape", "'" + item->Shape + "' is none of " + Joined(kWheelShapes));
      break;
    case ShopItemCategory::Gear:
      if (r.Ok() && !IsGearShape(item->Shape))
        r.Fail("shape", "'" + item->Shape + "' is none of " + Joined(kGearShapes));
      break;
  }
  if (item->ItemCategory != ShopItemCategory::Car) {
    // A car file on a wheel or gear is reported instead of being ignored.
    if (r.Ok() && r.Has("carFile")) r.Fail("carFile", "only cars have a car file");
    // Without its own sprite the item uses its icon, which was read earlier.
    item->Sprite = r.String("sprite", item->Icon, false);
  }
  return item;
}

ShopRarityStyle ReadRarityStyle(JsonReader r) {
  r.OnlyFields({"isVisible", "rarity", "colour"});
  ShopRarityStyle s;
  s.IsVisible = r.Bool("isVisible", true, false);
  s.Rarity = ReadRarity(r, "rarity", true);
  s.Color = r.Colour("colour");
  return s;
}

ShopPreviewStyleData ReadPreviewStyle(JsonReader r) {
  r.OnlyFields(
      {"category", "carClass", "parent", "standMaterial", "bgMaterial", "patternMaterial", "camIndex"});
  ShopPreviewStyleData s;
  s.Category = ReadCategory(r, "category", true);
  s.CarClass = ReadCarClass(r, "carClass");
  s.Parent = r.String("parent");
  bool known = false;
  // Compares text, not pointers, since Parent is a std::string. An unknown anchor fails here, at
  // load time.
  for (const char* anchor : kShopStageAnchors) known = known || s.Parent == anchor;
  if (r.Ok() && !known) r.Fail("parent", "'" + s.Parent + "' is none of " + Joined(kShopStageAnchors));
  s.StandMaterial = OptionalText(r, "standMaterial");
  s.BGMaterial = OptionalText(r, "bgMaterial");
  s.PatternMaterial = OptionalText(r, "patternMaterial");
  s.CamIndex = r.IntIn("camIndex", 0, 7, 0);
  return s;
}

}  // namespace

std::shared_ptr<ShopInventory> ShopInventory::Load(std::string& error, const std::string& resourcePath) {
  const auto doc = platform::Resources::LoadJson(resourcePath, error);
  if (!doc) return nullptr;
  return FromJson(*doc, platform::Resources::FilePath(resourcePath), error);
}

std::shared_ptr<ShopInventory> ShopInventory::FromJson(const nlohmann::json& doc, const std::string& file,
                                                       std::string& error) {
  JsonReader r(doc, file);
  r.OnlyFields({"items", "limousine", "truck", "rarityStyles", "previewStyles"});
  auto inventory = std::make_shared<ShopInventory>();
  inventory->File = file;

  const auto items = r.Array("items");
  if (r.Ok() && items.empty()) r.Fail("items", "the catalogue needs at least one item");
  // The item's name is its key in the store and the remote tables: one name, one item.
  std::map<std::string, size_t> firstAt;
  // Stops at the first bad item, so the error concerns that item and not later ones.
  for (size_t i = 0; i < items.size() && r.Ok(); ++i) {
    JsonReader itemReader = items[i];
    auto item = ReadItem(itemReader);
    if (!r.Ok()) break;
    // emplace leaves an existing entry alone, so at->second is still the first holder's position.
    // If items 0 and 3 share a name, the failure is put on items[3] and its message points to
    // items[0].
    const auto [at, fresh] = firstAt.emplace(item->UniqueName, i);
    if (!fresh) {
      itemReader.Fail("uniqueName", "'" + item->UniqueName + "' is already the name of items[" +
                                        std::to_string(at->second) + "]");
      break;
    }
    // No item is skipped on the way to a successful load, so Index is the position both in the
    // file and in Items.
    item->Index = int(i);
    inventory->Items.push_back(std::move(item));
  }

  inventory->LimousineFile = r.String("limousine");
  RequireCarFile(r, "limousine", inventory->LimousineFile);
  inventory->TruckFile = r.String("truck");
  RequireCarFile(r, "truck", inventory->TruckFile);
  // Neither style loop tests Ok; a bad style is still pushed, and the check below then drops the
  // whole inventory.
  for (JsonReader s : r.Array("rarityStyles", false)) inventory->RarityStyles.push_back(ReadRarityStyle(s));
  for (JsonReader s : r.Array("previewStyles", false))
    inventory->PreviewStyles.push_back(ReadPreviewStyle(s));

  // The single exit for failures: callers get a complete inventory or null, never a partial one,
  // and error is written here only on failure.
  if (!r.Ok()) {
    error = r.Error();
    return nullptr;
  }
  return inventory;
}

// Linear search for an exact name, null if there is none. The result shares ownership of the
// inventory's own item, so changes made through it are visible to other holders.
std::shared_ptr<ShopItem> ShopInventory::Find(const std::string& uniqueName) const {
  for (const auto& item : Items)
    if (item && item->UniqueName == uniqueName) return item;
  return nullptr;
}

}  // namespace ui
