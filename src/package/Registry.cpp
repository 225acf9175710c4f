/*
 * Keeps the palette as one process-wide vector, appended in registration order and searched
 * linearly by class name.
 */
#include "package/Registry.h"

#include <algorithm>

namespace kwx {

namespace {
std::vector<PaletteEntry>& entries() {
  // A function-local static exists from the first registration on, whenever that happens.
  static std::vector<PaletteEntry> all;
  return all;
}
}  // namespace

void RegisterComponents(const QString& page, std::initializer_list<ComponentClass> classes) {
  for (const ComponentClass& c : classes) {
    auto& all = entries();
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const PaletteEntry& e) { return e.cls.className == c.className; });
    // A class already present keeps its position but takes the new page and record.
    if (it != all.end())
      *it = {page, c};
    else
      all.push_back({page, c});
  }
}

const std::vector<PaletteEntry>& palette() { return entries(); }

const PaletteEntry* findComponentClass(const QString& className) {
  for (const PaletteEntry& e : entries())
    if (e.cls.className == className) return &e;
  return nullptr;
}

}  // namespace kwx
