#include "core/weighted_value.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace core {

WeightedValue::WeightedValue(int size) {
  if (size < 1)
    throw std::invalid_argument("WeightedValue: size must be at least 1, got " + std::to_string(size));
  m_WeightedValues.assign(size_t(size), 0.0f);
}

void WeightedValue::AddWeightedValue(float value, float weight) {
  const int size = int(m_WeightedValues.size());
  // In double and before any cast: a huge or non-finite weight must not turn
  // into an undefined integer conversion or an endless write.
  const double count = std::trunc(double(size - 1) * double(weight)) + 1.0;
  if (!(count >= 1.0)) return;  // also NaN
  const double writes = std::min(count, double(size));
  for (int i = 0; i < int(writes); ++i) {
    m_WeightedValues[size_t(m_WeightedValuesIndex)] = value;
    m_WeightedValuesIndex = (m_WeightedValuesIndex + 1) % size;
  }
  // Past a full round the slots all hold value already; only the index moves on.
  if (count > writes) {
    const double extra = std::isfinite(count) ? std::fmod(count - writes, double(size)) : 0.0;
    m_WeightedValuesIndex = (m_WeightedValuesIndex + int(extra)) % size;
  }
}

float WeightedValue::GetWeightedValue() const {
  float sum = 0;
  for (const float v : m_WeightedValues) sum += v;
  return sum / float(m_WeightedValues.size());
}

}  // namespace core
