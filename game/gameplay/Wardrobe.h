#pragma once
// The outfit's store keys, shared by the in-level wardrobe and the model
// dresser: five categories, each with a worn-item key (the category name)
// and owned flags "<category>Owned<index>".

#include <string>

namespace pd::wardrobe {

inline constexpr const char* kCategories[] = {"Shirts", "Pents", "Tie", "Shoes", "Hats"};

bool isCategory(const std::string& name);
std::string ownedKey(const std::string& category, int index);
// True when any of items first..last of the category is owned.
bool ownsAny(const std::string& category, int first, int last);

}  // namespace pd::wardrobe
