#pragma once

namespace Dask::UI {

// Shared by popups, views and animated components.
enum class VisibilityState : int { Hidden = 0, Hiding = 1, Showing = 2, Shown = 3 };

}  // namespace Dask::UI
