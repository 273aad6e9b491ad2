#pragma once
// Resource templates: named builders of object trees, instantiated at run
// time. An instance is named after its template with "(Clone)" appended.

#include <functional>
#include <string>
#include <vector>

namespace pd {

class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    void add(std::string name, TemplateBuilder builder);
    bool has(const std::string& name) const;
    // Builds the tree under `parent` (null: a root of the loaded scene) and
    // activates it; null with a logged error for an unknown name.
    GameObject* instantiate(const std::string& name, GameObject* parent = nullptr);

private:
    struct Entry { std::string name; TemplateBuilder builder; };
    std::vector<Entry> entries_;
};

}  // namespace pd
