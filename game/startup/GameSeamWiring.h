#pragma once
// The one place that wires the game's seams living as long as the process: the start-up object
// calls it first, before the tables, the texts or any manager are used. Every seam of that lifetime
// is set here, to its feature or to the feature's named stand-in.
namespace Game {

void WireGameSeams();

}  // namespace Game
