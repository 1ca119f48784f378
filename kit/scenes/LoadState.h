#pragma once
// The states a scene change passes through, in order.
namespace Brisko {

enum class LoadState { None = 0, Reset = 1, Unload = 2, Loading = 3, Loaded = 4, Finished = 5 };

}  // namespace Brisko
