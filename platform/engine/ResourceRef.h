#pragma once
// References from content to other content by resource path (under the content folder, without
// the extension): an asset (sprite, sound, text...) or a template to instantiate.
#include <memory>
#include <string>

namespace Platform {

class Template;

struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}
    const std::string& path() const { return _path; }
    bool empty() const { return _path.empty(); }
    // Loads on first use (cached); none, with an error logged, when the file is missing or bad.
    std::shared_ptr<const Template> Get() const;

private:
    std::string _path;
};

}  // namespace Platform
