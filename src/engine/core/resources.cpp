/*
 * Stores templates and data assets in two maps sorted by name or path, where registering a key
 * again replaces its entry. A template lookup hands out a copy, an asset lookup shares the stored
 * object. Sorted keys let a folder query read one contiguous run.
 */
#include "engine/core/resources.h"

namespace engine {

void Resources::RegisterTemplate(TemplateObject t) {
    std::string key = t.name;
    templates_[key] = std::move(t);
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<DataAsset> asset) {
    // An unnamed asset takes the last path segment, so "a/b" gives "b"; a name already set stays.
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

namespace {
// Values of the entries whose key lies under `folder` ("a/b" is under "a"; "ab/c" is not).
template <class V>
std::vector<V> ValuesUnder(const std::map<std::string, V>& entries, const std::string& folder) {
    std::vector<V> out;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Keys sharing the prefix are adjacent, so the first mismatch ends the scan. An empty folder
    // gives an empty prefix, which matches every key.
    for (auto it = entries.lower_bound(prefix); it != entries.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}
}  // namespace

std::vector<std::shared_ptr<DataAsset>> Resources::LoadAllUnder(const std::string& folder) const {
    return ValuesUnder(assets_, folder);
}

std::vector<TemplateObject> Resources::LoadAllTemplates(const std::string& folder) const {
    return ValuesUnder(templates_, folder);
}

void Resources::Clear() {
    templates_.clear();
    assets_.clear();
}

}  // namespace engine
