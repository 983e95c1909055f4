/*
 * Gives each catalogue item its preview template, and car items an object to be copied as well,
 * then makes the two bonus cars. Car files are loaded through one cache that lives for a single
 * call. A failed file is noted and passed over, so it does not stop the rest.
 */
#include "ui/shop_templates.h"

#include <map>
#include <memory>

#include "gameplay/car_template.h"
#include "gameplay/deformable_car.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "ui/shop_preview_models.h"

namespace ui {

namespace {

class CarFiles {
 public:
  explicit CarFiles(std::string& firstError) : m_FirstError(firstError) {}

  std::shared_ptr<const gameplay::CarTemplate> Get(const std::string& id) {
    // Failed loads are kept too, as null, so a bad file named by several items is tried and logged
    // once.
    if (const auto found = m_Loaded.find(id); found != m_Loaded.end()) return found->second;
    std::string error;
    auto car = gameplay::CarTemplate::Load(id, error);
    if (!car) Report("Shop: " + error);
    m_Loaded.emplace(id, car);
    return car;
  }

  void Report(const std::string& message) {
    platform::Log::Error(message);
    // The caller's string starts empty and keeps the first message, so finding it empty at the end
    // means success.
    if (m_FirstError.empty()) m_FirstError = message;
  }

 private:
  std::map<std::string, std::shared_ptr<const gameplay::CarTemplate>> m_Loaded;
  std::string& m_FirstError;
};

gameplay::DeformableCar* CarObject(platform::GameObject& holder, const std::string& name,
                                   std::shared_ptr<const gameplay::CarTemplate> car) {
  if (!car) return nullptr;
  platform::GameObject& object = holder.GetEngine().CreateObject(name, &holder.GetTransform());
  auto& component = object.AddComponent<gameplay::DeformableCar>();
  component.SetSourceTemplate(std::move(car));
  return &component;
}

}  // namespace

bool BuildShopTemplates(ShopInventory& inventory, platform::GameObject& holder, std::string& error) {
  error.clear();
  CarFiles files(error);
  for (const auto& item : inventory.Items) {
    if (!item) continue;
    switch (item->ItemCategory) {
      case ShopItemCategory::Car: {
        const auto car = files.Get(item->CarFile);
        // A failed car leaves ItemTemplate as it was, while PreviewTemplate is set to null below.
        if (gameplay::DeformableCar* c = CarObject(holder, item->UniqueName, car))
          item->ItemTemplate = &c->Object();
        item->PreviewTemplate = MakeCarPreview(car, item->PreviewScale);
        break;
      }
      // Wheels and gears get a preview only; ItemTemplate is not touched.
      case ShopItemCategory::SteeringWheel:
        item->PreviewTemplate = MakeWheelPreview(item->Shape, item->Colour, item->PreviewScale);
        break;
      case ShopItemCategory::Gear:
        item->PreviewTemplate = MakeGearPreview(item->Shape, item->Colour, item->PreviewScale);
        break;
    }
  }
  inventory.Limousine = CarObject(holder, "Limo", files.Get(inventory.LimousineFile));
  inventory.Truck = CarObject(holder, "Truck", files.Get(inventory.TruckFile));
  return error.empty();
}

}  // namespace ui
