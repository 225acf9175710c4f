// Enumerated properties hold declared values only: forms store them by name,
// and a value with no name could be saved but never loaded again.
#pragma once

#include <QMetaEnum>

namespace kwx {

// Whether `value` is one of the values E declares (E registered with Q_ENUM
// or Q_ENUM_NS). Setters of enumerated properties refuse any other value and
// keep the one they hold.
template <class E>
bool isEnumValue(E value) {
  return QMetaEnum::fromType<E>().valueToKey(int(value)) != nullptr;
}

}  // namespace kwx
