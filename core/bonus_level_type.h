#pragma once
// Kinds of bonus level; the names form the bonus level folders ("Vip_Levels").
namespace core {

enum class BonusLevelType { Vip = 0, Truck = 1 };

const char* BonusLevelTypeName(BonusLevelType type);

}  // namespace core
