#include "engine/core/resources.h"

namespace engine {

void Resources::RegisterTemplate(TemplateObject t) {
    std::string key = t.name;
    templates_[key] = std::move(t);
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<DataAsset> asset) {
    if (asset && asset->name.empty()) {
        auto slash = path.find_last_of('/');
        asset->name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    assets_[path] = std::move(asset);
}

TemplateObject Resources::LoadTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? TemplateObject{} : it->second;
}

std::shared_ptr<DataAsset> Resources::LoadAsset(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<DataAsset>> Resources::LoadAllUnder(const std::string& folder) const {
    std::vector<std::shared_ptr<DataAsset>> out;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto it = assets_.lower_bound(prefix); it != assets_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}

void Resources::Clear() {
    templates_.clear();
    assets_.clear();
}

}  // namespace engine
