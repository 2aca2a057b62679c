#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"

namespace engine {

class SceneObject;

// A designer-made object template: a named function that fills in a fresh root object.
struct TemplateObject {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates and data assets registered by name (a path such as "ConfiguretionFile/Default").
class Resources {
public:
    void RegisterTemplate(TemplateObject t);
    void RegisterAsset(const std::string& path, std::shared_ptr<DataAsset> asset);

    // Empty template when none has that name.
    TemplateObject LoadTemplate(const std::string& name) const;
    std::shared_ptr<DataAsset> LoadAsset(const std::string& path) const;
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    // Every asset of type T directly or indirectly under `folder`, in path order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : LoadAllUnder(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    // Every template directly or indirectly under `folder`, in name order.
    std::vector<TemplateObject> LoadAllTemplates(const std::string& folder) const;
    void Clear();

private:
    std::vector<std::shared_ptr<DataAsset>> LoadAllUnder(const std::string& folder) const;
    std::map<std::string, TemplateObject> templates_;
    std::map<std::string, std::shared_ptr<DataAsset>> assets_;
};

}  // namespace engine
