#pragma once
// The tooltip's content templates; a template is found by its root object's name.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ResourceRef.h"
#include "platform/engine/Template.h"

namespace Platform {
class FieldVisitor;
}

namespace Brisko::UI {

class UITooltipDatabase {
public:
    void VisitFields(Platform::FieldVisitor& v);

    // The first template of that name, or none.
    std::shared_ptr<const Platform::Template> GetContent(const std::string& name) const;
    void Add(std::shared_ptr<const Platform::Template> content) { _loaded.push_back(std::move(content)); }

private:
    std::vector<Platform::TemplateRef> _lstContents;
    std::vector<std::shared_ptr<const Platform::Template>> _loaded;
};

}  // namespace Brisko::UI
