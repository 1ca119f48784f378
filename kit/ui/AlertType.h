#pragma once

namespace Dask::UI {

// Only chooses the colour of an alert's texts.
enum class AlertType : int { Normal = 0, Error = 1 };

}  // namespace Dask::UI
