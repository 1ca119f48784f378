/*
 * Turns the listed references into loaded templates when fields are read, and searches those in
 * order by root name.
 */
#include "kit/widgets/UITooltipDatabase.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

void UITooltipDatabase::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstContents", _lstContents);
    if (!v.IsReading()) return;
    // This also drops templates given through Add before the read.
    _loaded.clear();
    for (const auto& ref : _lstContents)
        if (auto t = ref.Get()) _loaded.push_back(std::move(t));
}

std::shared_ptr<const Platform::Template> UITooltipDatabase::GetContent(const std::string& name) const {
    for (const auto& t : _loaded)
        if (t && t->name() == name) return t;
    return nullptr;
}

}  // namespace Brisko::UI
