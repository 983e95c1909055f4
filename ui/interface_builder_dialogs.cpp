// The layouts of the dialogs over the state panels (licence plate, settings,
// rate-us), the repair-and-upgrade panels and the damaged-car stage, and the
// controller's hooks into them.
#include <string>

#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/rateus_manager.h"
#include "ui/damaged_car.h"
#include "ui/gameover_panel.h"
#include "ui/gui_collider.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"
#include "ui/main_menu_panel.h"
#include "ui/plate_panel.h"
#include "ui/rateus_panel.h"
#include "ui/repair_panel.h"
#include "ui/repair_upgrade.h"
#include "ui/settings_panel.h"

namespace ui::build {

namespace {

using Anchor::Center;

// Links the stage to the interface: the stage camera renders into the texture of this name and the
// game-over car view shows it, so both must use the same one.
constexpr const char* kDamagedCarTexture = "DamagedCarView";
// World position of the stage, 800 units below the origin and so well apart from anything built
// around it. The camera's aim is worked out from it too.
constexpr platform::Vec3 kDamagedCarStage{0, -800, 0};

// A full-screen dialog root that dims and blocks what lies under it.
platform::RectTransform& DialogRoot(platform::RectTransform& canvas, const std::string& name) {
  platform::RectTransform& root = Stretched(canvas, name);
  platform::Image& back = root.Object().AddComponent<platform::Image>();
  back.SetColor(Colors::Dim);
  back.SetRaycastTarget(true);
  // Hidden before the caller adds its panel component, so the component's fields can be filled
  // before the dialog is first enabled.
  root.Object().SetActive(false);
  return root;
}

// Pointer input over the damaged-car view turns the turntable.
class DamagedCarTouch : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler,
                        public platform::IPointerUpHandler {
 public:
  // The event's own data is not used: the controller is only told that a press, a drag or a
  // release took place over the car, and is looked up afresh each time.
  void OnPointerDown(const platform::PointerEvent&) override {
    if (GuiManager* gui = GuiManager::Instance()) gui->PointerDownOnCar();
  }
  void OnDrag(const platform::PointerEvent&) override {
    if (GuiManager* gui = GuiManager::Instance()) gui->DragOnCar();
  }
  void OnPointerUp(const platform::PointerEvent&) override {
    if (GuiManager* gui = GuiManager::Instance()) gui->PointerUpOnCar();
  }
};

// The stored-dent hooks of the player's state, for as long as the stage lives.
class DamagedCarStage : public platform::Component {
 public:
  // Set by BuildDamagedCarStage after this component is added, which is why the particle callback
  // reads it when a burst is due and not when it subscribes.
  platform::Ref<DamagedCarCamera> Turntable;
  void Awake() override {
    m_Particle = core::Registry::OnPlayDamageParticle().Add([this](int zone) {
      if (DamagedCarCamera* turntable = Turntable.Get()) turntable->PlayParticle(zone);
    });
    // Goes to the controller, not straight to the car display, so this callback needs nothing from
    // the stage.
    m_Adjusted = core::Registry::OnDeformationAdjusted().Add([] {
      if (GuiManager* gui = GuiManager::Instance()) gui->DeformationAdjusted();
    });
  }
  // The particle callback holds a bare this, so its subscription must end before the component is
  // gone.
  void OnDestroy() override {
    m_Particle.Reset();
    m_Adjusted.Reset();
  }

 private:
  core::Subscription m_Particle;
  core::Subscription m_Adjusted;
};

// One side of the repair panel: a button with its caption, what it buys, and its price with an icon.
platform::Button& PurchaseButton(platform::RectTransform& parent, const std::string& name,
                                 const std::string& title, platform::Vec2 position, platform::Color colour,
                                 platform::Text*& amount, platform::Text*& price, platform::Image*& icon) {
  platform::Button& button = TextButton(parent, name, title, 40, Center, position, {380, 140}, colour);
  platform::RectTransform& rect = RectOf(button);
  // Relies on TextButton naming its caption "Label". If no such child is found, the caption keeps
  // its centred place and runs into the price row.
  if (platform::Transform* caption = rect.GetTransform().Find("Label"))
    if (auto* label = caption->Object().GetComponent<platform::RectTransform>()) {
      // Makes room for the price row: the caption goes up 34 and the row sits at -34, so they are
      // 68 apart. Half of each height, 30 + 25 = 55, is less than that, so they don't touch.
      label->SetAnchoredPosition({0, 34});
      label->SetSizeDelta({380, 60});
    }
  // The three reference parameters are overwritten with this button's new elements, so a caller
  // that reuses its variables has to store them before the next call.
  amount = &Label(rect, "Amount", "", 30, Center, {-110, -34}, {140, 50});
  icon = &Box(rect, "Icon", Center, {30, -34}, {44, 44}, Colors::Gold);
  icon->SetSprite("icon_coin");
  price = &Label(rect, "Price", "", 34, Center, {120, -34}, {150, 50});
  return button;
}

}  // namespace

// Adds the repair component to a given parent and builds both purchase buttons and the health bar
// under it. The positions are parameters, so the same content can be laid out differently on the
// main menu and on the game-over screen.
RepairPanel& BuildRepairContent(platform::RectTransform& repair, GuiManager& gui, platform::Vec2 buttonsAt,
                                platform::Vec2 barAt) {
  RepairPanel& panel = repair.Object().AddComponent<RepairPanel>();
  platform::Text* amount = nullptr;
  platform::Text* price = nullptr;
  platform::Image* icon = nullptr;

  // The buttons stand 200 to either side of buttonsAt. At 380 wide, that leaves 400 - 380 = 20
  // between them.
  platform::Button& repairButton =
      PurchaseButton(repair, "RepairButton", "REPAIR", buttonsAt + platform::Vec2{-200, 0}, Colors::Green,
                     amount, price, icon);
  OnClick(repairButton, gui, [](GuiManager& g) { g.RepairCar(); });
  panel.m_RepairButton = repairButton;
  // Stored now, because building the upgrade button below writes its own elements into the same
  // three variables.
  panel.m_RepairAmountText = amount;
  panel.m_RepairPriceText = price;
  panel.m_RepairCoinSprite = icon;

  platform::Button& upgrade =
      PurchaseButton(repair, "UpgradeButton", "UPGRADE", buttonsAt + platform::Vec2{200, 0}, Colors::Blue,
                     amount, price, icon);
  OnClick(upgrade, gui, [](GuiManager& g) { g.UpgradeCar(); });
  panel.m_UpgradeButton = upgrade;
  panel.m_UpgradeAmountText = amount;
  panel.m_UpgradePriceText = price;
  panel.m_UpgradeCoinSprite = icon;

  platform::Image& bar = Box(repair, "HealthBar", Center, barAt, {700, 44}, Colors::Panel);
  platform::Image& fill = Box(RectOf(bar), "Fill", Center, {0, 0}, {690, 34}, Colors::Red);
  fill.SetType(platform::ImageType::Filled);
  fill.SetFillMethod(platform::FillMethod::Horizontal);
  panel.m_CurrentHealthBar = fill;
  // Right-aligned, with its right edge at -85 + 70 = -15; the full value is left-aligned from 85 -
  // 70 = 15. The numbers therefore grow away from the slash, whatever their number of digits.
  panel.m_CurrentHealthText = &Label(RectOf(bar), "Current", "", 30, Center, {-85, 0}, {140, 40},
                                     platform::TextAlignment::MiddleRight);
  Label(RectOf(bar), "Slash", "/", 30, Center, {0, 0}, {40, 40});
  panel.m_FullHealthText =
      &Label(RectOf(bar), "Full", "", 30, Center, {85, 0}, {140, 40}, platform::TextAlignment::MiddleLeft);
  return panel;
}

// Shows the stage camera's texture in the interface. The picture itself takes no raycasts; the
// child stretched over it carries the collider and the handler that passes touches to the
// controller.
void BuildGameoverCarView(platform::RectTransform& repair, platform::Vec2 at) {
  platform::RawImage& view =
      Element(repair, "CarView", Center, at, {640, 360}).Object().AddComponent<platform::RawImage>();
  view.SetTexture(kDamagedCarTexture);
  view.SetRaycastTarget(false);
  platform::RectTransform& touch = Stretched(RectOf(view), "Touch");
  touch.Object().AddComponent<GuiCollider>();
  touch.Object().AddComponent<DamagedCarTouch>();
}

// The preview and the input field have separate labels, so the plate can show the text in its own
// style while the field handles the typing.
void BuildPlatePanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& root = DialogRoot(canvas, "PlatePanel");
  PlatePanel& plate = root.Object().AddComponent<PlatePanel>();
  Box(root, "Window", Center, {0, 60}, {900, 900}, Colors::Panel);
  Label(root, "Title", "YOUR PLATE", 70, Center, {0, 420}, {860, 100});

  platform::Image& preview = Box(root, "Preview", Center, {0, 250}, {520, 150}, platform::Color::White());
  platform::Text& previewText = Label(RectOf(preview), "Text", "", 84, Center, {0, 0}, {500, 140});
  previewText.SetColor({0.08f, 0.1f, 0.16f, 1});
  plate.m_PreviewText = previewText;

  platform::Image& fieldBack =
      Box(root, "InputField", Center, {0, 50}, {760, 130}, {0.9f, 0.92f, 0.96f, 1}, true);
  platform::InputField& field = fieldBack.Object().AddComponent<platform::InputField>();
  platform::Text& typed = Label(RectOf(fieldBack), "Text", "", 60, Center, {0, 0}, {720, 120});
  typed.SetColor({0.08f, 0.1f, 0.16f, 1});
  // The field needs two labels in the same place, one for what is typed and one for the hint shown
  // while it is empty.
  field.SetTextComponent(&typed);
  platform::Text& hint =
      Label(RectOf(fieldBack), "Placeholder", "TYPE YOUR TEXT", 44, Center, {0, 0}, {720, 120});
  hint.SetColor({0.45f, 0.48f, 0.55f, 1});
  field.SetPlaceholder(&hint);
  plate.InputField = field;

  platform::Button& confirm =
      TextButton(root, "ConfirmButton", "CONFIRM", 56, Center, {0, -150}, {520, 150}, Colors::Green);
  Label(RectOf(confirm), "AdIcon", "AD", 28, {1, 1}, {-30, -26}, {60, 40});
  OnClick(confirm, plate, [](PlatePanel& p) { p.OnConfirmClicked(); });
  plate.m_ConfirmButton = confirm;

  platform::Button& noThanks =
      TextButton(root, "NoThanksButton", "NO THANKS", 40, Center, {0, -320}, {400, 100}, Colors::Grey);
  OnClick(noThanks, plate, [](PlatePanel& p) { p.OnNoThanksClicked(); });
  plate.m_NoThanksUi = RectOf(noThanks);
  // Hidden on its own account, so opening the dialog does not bring it up: it has to be activated
  // separately, through m_NoThanksUi.
  noThanks.Object().SetActive(false);
  gui.PlatePanel = root.Object();
}

void BuildSettingsPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& root = DialogRoot(canvas, "SettingsPanel");
  SettingsPanel& settings = root.Object().AddComponent<SettingsPanel>();
  // The whole window grows when it opens.
  settings.SettingsContainer = root;
  Box(root, "Window", Center, {0, 0}, {860, 820}, Colors::Panel);
  Label(root, "Title", "SETTINGS", 70, Center, {0, 320}, {800, 100});

  // Builds one setting as a column: caption at 170, button at 20, state word at -120. The word
  // comes back through the reference parameter. The button is returned as a pointer, since a
  // lambda with no declared return type would turn a reference into a copy.
  auto toggle = [&](const std::string& name, const std::string& caption, float x, platform::Text*& word) {
    Label(root, name + "Caption", caption, 44, Center, {x, 170}, {360, 70});
    platform::Button& button = TextButton(root, name, "", 40, Center, {x, 20}, {220, 180}, Colors::Green);
    word = &Label(root, name + "Text", "", 44, Center, {x, -120}, {300, 70});
    return &button;
  };
  platform::Text* soundWord = nullptr;
  platform::Text* vibrationWord = nullptr;
  platform::Button* sound = toggle("SoundButton", "SOUND", -200, soundWord);
  platform::Button* vibration = toggle("VibrationButton", "VIBRATION", 200, vibrationWord);
  OnClick(*sound, settings, [](SettingsPanel& s) { s.OnSoundClicked(); });
  OnClick(*vibration, settings, [](SettingsPanel& s) { s.OnVibrationClicked(); });
  settings.SoundButton = RectOf(*sound);
  settings.VibrationButton = RectOf(*vibration);
  // Both words are blank until the settings panel writes the current state into them.
  settings.SoundText = soundWord;
  settings.VibrationText = vibrationWord;

  platform::Button& privacy =
      TextButton(root, "PrivacyButton", "PRIVACY POLICY", 36, Center, {0, -250}, {460, 90}, Colors::Grey);
  OnClick(privacy, settings, [](SettingsPanel& s) { s.PrivacyUrl(); });
  platform::Button& close =
      TextButton(root, "CloseButton", "X", 56, Center, {370, 350}, {110, 110}, Colors::Red);
  // Closing goes to the controller, while the other buttons here call the settings panel directly.
  OnClick(close, gui, [](GuiManager& g) { g.OnSettingsCloseClicked(); });
  gui.SettingsPanel = root.Object();
}

void BuildRateusPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& root = DialogRoot(canvas, "RateusPanel");
  RateusPanel& rate = root.Object().AddComponent<RateusPanel>();
  Box(root, "Window", Center, {0, 0}, {900, 760}, Colors::Panel);
  rate.EnjoyingText = &Label(root, "EnjoyingText", "ENJOYING THE GAME?", 60, Center, {0, 270}, {860, 90});
  rate.RateText = &Label(root, "RateText", "TAP A STAR TO RATE US", 40, Center, {0, 180}, {860, 70});
  rate.ThankyouText = &Label(root, "ThankyouText", "THANK YOU!", 70, Center, {0, 230}, {860, 100});
  // It overlaps the two lines above, so it stays hidden until they are taken away.
  rate.ThankyouText->Object().SetActive(false);
  for (int i = 0; i < 5; ++i) {
    // The stars stand at x = -320, -160, 0, 160 and 320; at 140 wide they leave gaps of 20.
    platform::Image& star = Box(root, "Star" + std::to_string(i + 1), Center,
                                {-320.0f + 160.0f * float(i), 30}, {140, 140}, Colors::Grey, true);
    // Uses the sprite name the component already has when it is created, so that name must be a
    // default there and not be set later.
    star.SetSprite(rate.UnpressedSprite);
    // Added from left to right, so index i holds the star named i + 1.
    rate.StarButtons.push_back(star.Object().AddComponent<platform::Button>());
  }
  platform::Button& submit =
      TextButton(root, "SubmitButton", "SUBMIT", 52, Center, {0, -150}, {440, 130}, platform::Color::White());
  OnClick(submit, rate, [](RateusPanel& r) { r.OnSubmitButtonPressed(); });
  rate.SubmitButton = submit;
  platform::Button& cancel =
      TextButton(root, "CancelButton", "LATER", 40, Center, {0, -290}, {300, 100}, Colors::Grey);
  OnClick(cancel, rate, [](RateusPanel& r) { r.OnCancelButtonPressed(); });
  // Stored as the component, not as its object, because WireDialogs hands it to the rate-us
  // service as the dialog interface.
  gui.RateusPanel = rate;
}

// Builds the small scene behind the damaged-car view as an object of its own, outside the canvas.
// Floor, turntable and camera are separate children of the stage: only what hangs on the turntable
// moves when it is turned, while the floor and the camera stay still.
void BuildDamagedCarStage(platform::Engine& engine, GuiManager& gui) {
  engine.Instantiate("DamagedCarStage", [&](platform::GameObject& stage) {
    stage.GetTransform().SetPosition(kDamagedCarStage);
    DamagedCarStage& links = stage.AddComponent<DamagedCarStage>();

    platform::GameObject& floor = engine.CreateObject("Floor", &stage.GetTransform());
    auto& disc = floor.AddComponent<platform::MeshRenderer>();
    disc.SetShape(platform::MeshShape::Cylinder);
    disc.SetSize({7, 0.2f, 7});
    disc.SetColor({0.8f, 0.82f, 0.88f, 1});

    platform::GameObject& pivot = engine.CreateObject("Turntable", &stage.GetTransform());
    // Half of the floor's 0.2 thickness, which puts the turntable on the floor's upper face.
    pivot.GetTransform().SetLocalPosition({0, 0.1f, 0});
    platform::GameObject& display = engine.CreateObject("Display", &pivot.GetTransform());
    display.AddComponent<DamagedCarDisplay>();
    // The car and the camera both start switched off and are activated separately, through the two
    // references kept in the controller.
    display.SetActive(false);
    gui.DamagedCar = display;

    // One burst per body zone, in zone order: BL, BR, RB, RF, LB, LF, FL, FR.
    constexpr platform::Vec3 kZones[8] = {{-0.6f, 0.7f, -2.1f}, {0.6f, 0.7f, -2.1f},   {0.95f, 0.7f, -1.1f},
                                          {0.95f, 0.7f, 1.1f},  {-0.95f, 0.7f, -1.1f}, {-0.95f, 0.7f, 1.1f},
                                          {-0.6f, 0.7f, 2.1f},  {0.6f, 0.7f, 2.1f}};

    platform::GameObject& cameraObject = engine.CreateObject("DamagedCarCamera", &stage.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0, 2.6f, -5.6f});
    // The aim is a world point, so the stage's position is added: 0.6 above the stage is y =
    // -799.4. The camera has to be placed first, as the direction depends on where it stands; from
    // 2.6 up and 5.6 back it looks down by about 20 degrees.
    cameraObject.GetTransform().LookAt(kDamagedCarStage + platform::Vec3{0, 0.6f, 0});
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetTargetTexture(kDamagedCarTexture);
    camera.SetBackgroundColor({0.16f, 0.19f, 0.28f, 1});
    DamagedCarCamera& turntable = cameraObject.AddComponent<DamagedCarCamera>();
    turntable.m_CarParentTransform = pivot;
    for (size_t i = 0; i < 8; ++i) {
      platform::GameObject& burst =
          engine.CreateObject("Particles" + std::to_string(i), &pivot.GetTransform());
      // The index ties a zone to its burst: entry 3, RF, is at {0.95, 0.7, 1.1}, on the right and
      // towards the front. Reordering the table would make bursts appear at the wrong part of the
      // car. As children of the turntable they turn with the car.
      burst.GetTransform().SetLocalPosition(kZones[i]);
      auto& particles = burst.AddComponent<platform::ParticleSystem>();
      particles.SetStartColor({1, 0.85f, 0.3f, 1});
      turntable.m_Particles[i] = particles;
    }
    cameraObject.SetActive(false);
    links.Turntable = turntable;
    gui.DamagedCarCamera = turntable;
    // The camera manager gets the camera as well, if there is one by now; without it only the
    // controller knows the turntable.
    if (auto* cameras = engine.FindObjectOfType<gameplay::CameraManager>(true))
      cameras->DamagedCarCamera = camera;
  });
}

// Connects the controller's hooks to the dialogs, the repair logic and the turntable. The hooks
// find their target through the controller each time they run, so a panel that is absent or was
// replaced needs no new wiring.
void WireDialogs(GuiManager& gui) {
  platform::Ref<GuiManager> ref = gui;
  // The small lookup functions here are copied into the hooks, and they hold ref by value.
  // Capturing either by reference would leave the hooks pointing at locals of a function that has
  // returned.
  auto settings = [ref]() -> SettingsPanel* {
    platform::GameObject* o = ref ? ref->SettingsPanel.Get() : nullptr;
    return o ? o->GetComponent<SettingsPanel>() : nullptr;
  };
  GuiManagerHooks& hooks = gui.Hooks;
  hooks.initSettingsPanel = [settings] {
    if (SettingsPanel* s = settings()) {
      // The panel is set up first, and only then are the stored values loaded into it.
      s->InitPanel();
      // The stored sound and vibration count from start-up, not from the first opening.
      s->LoadStored();
    }
  };
  hooks.showSettingsPanel = [settings] {
    if (SettingsPanel* s = settings()) s->Show();
  };
  hooks.closeSettingsPanel = [settings] {
    if (SettingsPanel* s = settings()) s->Close();
  };

  // The service gets a function instead of a pointer, so each call gives the dialog that exists at
  // that moment, or null once the interface is gone. The declared return type turns the panel
  // pointer into the interface pointer.
  services::RateusManager::Instance().SetDialogSource(
      [ref]() -> services::IRateusDialog* { return ref ? ref->RateusPanel.Get() : nullptr; });
  hooks.checkRateus = [] { services::RateusManager::Instance().CheckRateus(); };

  // Repair and upgrade are static calls, so these three hooks need no reference to the interface.
  hooks.repairCar = [] { RepairUpgrade::RepairCar(); };
  hooks.upgradeCar = [] { RepairUpgrade::UpgradeCar(); };
  hooks.repairRewardResult = [](core::RewardReason reason) { RepairUpgrade::RewardResult(reason); };
  hooks.deformationAdjusted = [ref] {
    platform::GameObject* o = ref ? ref->DamagedCar.Get() : nullptr;
    if (DamagedCarDisplay* display = o ? o->GetComponent<DamagedCarDisplay>() : nullptr)
      display->ChangeDamage();
  };
  // Accepts null, which lets the two hooks below pass on a missing screen or a missing panel
  // without a test of their own.
  auto repairPanel = [](platform::GameObject* panel) -> RepairPanel* {
    return panel ? panel->GetComponent<RepairPanel>() : nullptr;
  };
  hooks.updateMenuRepairPanel = [ref, repairPanel](bool direct) {
    ui::MainMenuPanel* menu = ref ? ref->MainMenuPanel.Get() : nullptr;
    if (RepairPanel* p = repairPanel(menu ? menu->m_RepairPanel.Get() : nullptr))
      p->UpdateRepairPanel(direct);
  };
  // The menu and the game-over screen each have their own RepairPanel, so updating one leaves the
  // other as it was.
  hooks.updateGameoverRepairPanel = [ref, repairPanel](bool direct) {
    ui::GameoverPanel* over = ref ? ref->GameoverPanel.Get() : nullptr;
    if (RepairPanel* p = repairPanel(over ? over->m_RepairPanel.Get() : nullptr))
      p->UpdateRepairPanel(direct);
  };

  // The three rotation hooks share this lookup; with no turntable they do nothing.
  auto turntable = [ref]() -> DamagedCarCamera* { return ref ? ref->DamagedCarCamera.Get() : nullptr; };
  hooks.stopCarRotation = [turntable] {
    if (DamagedCarCamera* t = turntable()) t->StopRotation();
  };
  hooks.rotateCar = [turntable](float t) {
    if (DamagedCarCamera* table = turntable()) table->RotateCar(t);
  };
  hooks.startCarRotationWithDelay = [turntable] {
    if (DamagedCarCamera* t = turntable()) t->StartRotationWithDelay();
  };
}

}  // namespace ui::build
