#pragma once
// A running average over a ring of slots, where each new value takes a number
// of slots set by its weight.
#include <vector>

namespace core {

class WeightedValue {
 public:
  // size: slots, at least 1 (std::invalid_argument otherwise); all start at 0.
  explicit WeightedValue(int size);

  // Writes value into trunc((size - 1) * weight) + 1 slots from the current
  // index on, wrapping; nothing when that count is below 1.
  void AddWeightedValue(float value, float weight);
  // The mean of all slots.
  float GetWeightedValue() const;

  const std::vector<float>& Values() const { return m_WeightedValues; }
  int Index() const { return m_WeightedValuesIndex; }

 private:
  std::vector<float> m_WeightedValues;
  int m_WeightedValuesIndex = 0;
};

}  // namespace core
