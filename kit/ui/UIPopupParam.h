#pragma once
#include <memory>

namespace Dask::UI {

// The base of every popup's parameter record (a popup's nested Param); popups read theirs with
// std::dynamic_pointer_cast when they start showing.
struct UIPopupParam {
    virtual ~UIPopupParam() = default;
};
using UIPopupParamPtr = std::shared_ptr<UIPopupParam>;

}  // namespace Dask::UI
